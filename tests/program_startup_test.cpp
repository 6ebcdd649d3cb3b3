/*
 * Runs each engine build as a child process in a fresh temporary directory and checks its exit
 * status, standard error and standard output against the exact texts expected at startup. Most
 * cases first write a network file and an orvane.ini naming it through useNetworkFile, then pass
 * arguments and standard input to runProgramIn and compare the ProgramResult. The parameterized
 * suite repeats the startup cases for both builds. The fixed cases cover the profile benchmark,
 * the book files and each way a network file can be refused.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/engine_directory.h"
#include "support/network_file_builder.h"
#include "support/program_run.h"
#include "support/temp_files.h"

namespace {

const std::string NO_INI = "Unable to load orvane.ini ! Using defaults !\r\n";
const std::string NO_NETWORK_PATH =
    "nnue_path ist nicht gesetzt (orvane.ini) \xE2\x80\x94 ohne Netz gibt es keine Bewertung.\r\n";

std::string bytesText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string validNetworkFile() { return bytesText(buildNetworkFile(randomNetworkContents(5, 40, 60))); }

// Writes a network file of these bytes and an orvane.ini that names it.
void useNetworkFile(const TempDirectory& directory, const std::string& bytes) {
  directory.write("net.nnue", bytes);
  directory.write("orvane.ini", "nnue_path=net.nnue\n");
}

class ProgramStartup : public testing::TestWithParam<const char*> {
 protected:
  const char* program() const { return GetParam(); }
  TempDirectory directory;
};

TEST_P(ProgramStartup, WithoutIniFileStopsForTheMissingNetworkPath) {
  // Missing ini, no arguments, "-profile" and "-xboard" all end the same way: the default-settings
  // notice, then the missing network path, status 10, and nothing on standard output.
  for (std::vector<std::string> arguments : {std::vector<std::string>{}, {"-profile"}, {"-xboard"}}) {
    ProgramResult result = runProgramIn(directory.path(), program(), arguments, "quit\n");
    EXPECT_EQ(result.exitStatus, 10);
    EXPECT_EQ(result.err, NO_INI + NO_NETWORK_PATH);
    EXPECT_EQ(result.out, "");
  }
}

TEST_P(ProgramStartup, EmptyNetworkPathStopsWithStatus10) {
  // The ini file exists here, so only the network-path message appears; a value of blanks followed
  // by a carriage return still counts as no path.
  directory.write("orvane.ini", "Hash=16\nnnue_path=   \r\n");
  ProgramResult result = runProgramIn(directory.path(), program(), {}, "quit\n");
  EXPECT_EQ(result.exitStatus, 10);
  EXPECT_EQ(result.err, NO_NETWORK_PATH);
}

TEST_P(ProgramStartup, LoadsTheNetworkAndRunsUntilQuit) {
  useNetworkFile(directory, validNetworkFile());
  // The loaded message names AVX2 only when the AVX2 build runs on a processor that reports AVX2;
  // otherwise either build reports the scalar path.
  bool vector = std::string(program()) == AVX2_PROGRAM && __builtin_cpu_supports("avx2");
  std::string loaded = std::string("NNUE: geladen 'net.nnue' (197121 Parameter, QA=181 QB=64, ") +
                       (vector ? "AVX2" : "skalar") + ")\r\n";

  ProgramResult quit = runProgramIn(directory.path(), program(), {}, "quit\n");
  EXPECT_EQ(quit.exitStatus, 0);
  EXPECT_EQ(quit.err, loaded);

  // Standard input ends without "quit", and the program leaves with status 1 after the same load
  // message.
  ProgramResult endOfInput = runProgramIn(directory.path(), program(), {"-xboard"}, "");
  EXPECT_EQ(endOfInput.exitStatus, 1);
  EXPECT_EQ(endOfInput.err, loaded);
}

TEST_P(ProgramStartup, AnythingButOneKnownArgumentStartsUci) {
  useNetworkFile(directory, validNetworkFile());
  // Two arguments, "-uci" and an empty second argument are all outside the accepted
  // single-argument forms, so each starts the UCI loop and answers "uci" and "isready".
  for (std::vector<std::string> arguments : {std::vector<std::string>{"-xboard", "x"}, {"-uci"}, {"-profile", ""}}) {
    ProgramResult result = runProgramIn(directory.path(), program(), arguments, "uci\nisready\nquit\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out.substr(0, 21), "id name Orvane 2.0.0\n");
    EXPECT_EQ(result.out.substr(result.out.size() - 14), "uciok\nreadyok\n");
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramStartup, testing::Values(AVX2_PROGRAM, GENERIC_PROGRAM));

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Searching again from at + 1 counts overlapping matches as well; for example, "aa" inside "aaa"
  // counts 2.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

std::string nodeLine(const std::string& err) {
  size_t at = err.find("nodes: \t ");
  // Returns the text from the "nodes:" label up to the next CRLF, or an empty string when the
  // label is absent. Without a following CRLF, find gives npos, so the substring runs to the end
  // of the text.
  return at == std::string::npos ? "" : err.substr(at, err.find("\r\n", at) - at);
}

// "-profile" with the shipped network: the perft checks and the totals on
// standard error, nothing on standard output,
// status 0, and the same node count (the behaviour signature) from both
// programs. The depth-9 searches take seconds, too long under the sanitizers.
TEST(ProfileRun, BothProgramsPrintTheSameNodeSignature) {
#ifdef ORVANE_SANITIZED
  GTEST_SKIP() << "the full benchmark is too slow under the sanitizers";
#endif
  EngineDirectory directory;
  std::string signatures[2];
  int i = 0;
  for (const char* program : {AVX2_PROGRAM, GENERIC_PROGRAM}) {
    SCOPED_TRACE(program);
    ProgramResult result = runProgramIn(directory.path(), program, {"-profile"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(occurrences(result.err, " ms OK\r\n"), 5u) << result.err;
    EXPECT_EQ(occurrences(result.err, "ERROR"), 0u);
    EXPECT_EQ(occurrences(result.err, "time: \t "), 1u);
    EXPECT_EQ(occurrences(result.err, "nps: \t "), 1u);
    // Each program's node line fills its own slot in loop order; the empty check below keeps two
    // missing lines from comparing equal.
    signatures[i++] = nodeLine(result.err);
  }
  EXPECT_NE(signatures[0], "");
  EXPECT_EQ(signatures[0], signatures[1]);
}

// Book files: a missing one is silent, a damaged one is refused with its
// name; the program goes on either way.
TEST(ProgramBooks, MissingBooksAreSilentAndDamagedOnesRefused) {
  const std::string damaged = std::string("\x05\0\0\0", 4) + std::string(16 * 4, '\x01');
  const std::string empty = std::string(4, '\0');
  const std::string mainRefused = "Buch orvane.book ist beschaedigt und wird nicht geladen !\r\n";
  const std::string learnRefused = "Buch learn.book ist beschaedigt und wird nicht geladen !\r\n";
  const struct {
    const char* mainBook;   // null: no file
    const char* learnBook;  // null: no file
    std::string messages;
  } cases[] = {
      {nullptr, nullptr, ""},
      {"empty", "empty", ""},
      {"damaged", nullptr, mainRefused},
      {nullptr, "damaged", learnRefused},
      {"damaged", "damaged", mainRefused + learnRefused},
  };
  for (const auto& c : cases) {
    TempDirectory directory;
    useNetworkFile(directory, validNetworkFile());
    // Every case name other than "damaged" gets the four-byte file, so "empty" is refused by
    // neither book.
    auto content = [&](const char* kind) { return std::string(kind) == "damaged" ? damaged : empty; };
    if (c.mainBook) directory.write("orvane.book", content(c.mainBook));
    if (c.learnBook) directory.write("learn.book", content(c.learnBook));
    // The generic build always reports the scalar path, so the expected load line does not depend
    // on the processor.
    ProgramResult result = runProgramIn(directory.path(), GENERIC_PROGRAM, {}, "isready\nquit\n");
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "readyok\n");
    EXPECT_EQ(result.err, "NNUE: geladen 'net.nnue' (197121 Parameter, QA=181 QB=64, skalar)\r\n" + c.messages);
  }
}

struct UnusableNetwork {
  const char* name;
  std::function<std::string()> file;
  std::string message;
};

// The change is applied before the file is built, so the file differs from a valid one only in the
// field the case sets.
std::string withContents(const std::function<void(NetworkFileContents&)>& change) {
  NetworkFileContents contents = randomNetworkContents(9, 30, 30);
  change(contents);
  return bytesText(buildNetworkFile(contents));
}

std::string withByteFlipped(size_t offset) {
  std::string file = validNetworkFile();
  // XOR with 0x10 flips one bit, so the byte always differs from the valid one.
  file[offset] = char(file[offset] ^ 0x10);
  return file;
}

// Each case expects one message and nothing else. The "QA 180 before QB" case breaks both values
// but expects only the QA message, so the QA check must come first. Flipping byte 0 must fail the
// magic check; the other three flips must each be caught by the weight hash.
const UnusableNetwork UNUSABLE_NETWORKS[] = {
    {"one byte short", [] { return validNetworkFile().substr(0, 394275); },
     "NNUE: Datei 'net.nnue' zu klein (394275 Byte, erwartet 394276) !\r\n"},
    {"empty", [] { return std::string(); }, "NNUE: Datei 'net.nnue' zu klein (0 Byte, erwartet 394276) !\r\n"},
    {"wrong magic", [] { return withByteFlipped(0); }, "NNUE: Magic passt nicht (erwartet 'ONUE') !\r\n"},
    {"format version 3", [] { return withContents([](NetworkFileContents& c) { c.formatVersion = 3; }); },
     "NNUE: unbekannte Format-Version 3 !\r\n"},
    {"architecture 2", [] { return withContents([](NetworkFileContents& c) { c.architectureId = 2; }); },
     "NNUE: unerwartete Architektur-ID 2 !\r\n"},
    {"feature set 0", [] { return withContents([](NetworkFileContents& c) { c.featureSet = 0; }); },
     "NNUE: unerwartetes Feature-Set 0 !\r\n"},
    {"QA 180 before QB", [] { return withContents([](NetworkFileContents& c) { c.qa = 180, c.qb = 1; }); },
     "NNUE: QA 180 != 181 !\r\n"},
    {"QB 65", [] { return withContents([](NetworkFileContents& c) { c.qb = 65; }); }, "NNUE: QB 65 != 64 !\r\n"},
    {"n_input 769", [] { return withContents([](NetworkFileContents& c) { c.nInput = 769; }); },
     "NNUE: n_input 769 != 768 !\r\n"},
    {"n_hidden 128", [] { return withContents([](NetworkFileContents& c) { c.nHidden = 128; }); },
     "NNUE: n_hidden 128 != 256 !\r\n"},
    {"flipped weight byte", [] { return withByteFlipped(200000); },
     "NNUE: Gewichtshash passt nicht - Datei beschadigt ?\r\n"},
    {"flipped bias byte", [] { return withByteFlipped(394275); },
     "NNUE: Gewichtshash passt nicht - Datei beschadigt ?\r\n"},
    {"flipped hash byte", [] { return withByteFlipped(27); },
     "NNUE: Gewichtshash passt nicht - Datei beschadigt ?\r\n"},
};

TEST(ProgramNetworkLoading, UnusableFilesEndTheProgramWithStatus1) {
  for (const UnusableNetwork& network : UNUSABLE_NETWORKS) {
    TempDirectory directory;
    useNetworkFile(directory, network.file());
    // A refused network ends the program before it reads any command, so standard output stays
    // empty.
    ProgramResult result = runProgramIn(directory.path(), AVX2_PROGRAM, {}, "quit\n");
    EXPECT_EQ(result.exitStatus, 1) << network.name;
    EXPECT_EQ(result.err, network.message) << network.name;
    EXPECT_EQ(result.out, "") << network.name;
  }
}

TEST(ProgramNetworkLoading, MissingFileNamesThePath) {
  TempDirectory directory;
  directory.write("orvane.ini", "nnue_path=nets/none.nnue  \n");
  ProgramResult result = runProgramIn(directory.path(), GENERIC_PROGRAM, {}, "quit\n");
  EXPECT_EQ(result.exitStatus, 1);
  // The message quotes the path as written in the ini, relative and without its trailing blanks.
  EXPECT_EQ(result.err, "NNUE: Kann Gewichtsdatei 'nets/none.nnue' nicht oeffnen ! (nnue_path ?)\r\n");
}

TEST(ProgramNetworkLoading, AppendedBytesAreIgnored) {
  TempDirectory directory;
  // A thousand extra bytes after a valid network still load, and the same load line is printed.
  useNetworkFile(directory, validNetworkFile() + std::string(1000, '\x7f'));
  ProgramResult result = runProgramIn(directory.path(), GENERIC_PROGRAM, {}, "quit\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "NNUE: geladen 'net.nnue' (197121 Parameter, QA=181 QB=64, skalar)\r\n");
}

}  // namespace
