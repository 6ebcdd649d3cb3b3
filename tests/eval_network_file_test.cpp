/*
 * Tests reading a network image, both from memory through readNetworkImage and from disk through
 * readNetworkFile and load, and checks the exact message each returns. The suite builds one valid
 * image from random contents; each test copies it and then corrupts fields with putLittleEndian or
 * bit flips. The checks run in a fixed order: size, magic, version, architecture, feature set, QA,
 * QB, n_input, n_hidden and then the weight hash, and the first failure sets the message. loaded
 * must be true exactly when the message is empty. load prints a report on success and ends the
 * process with code 1 on failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "eval/network_file.h"
#include "eval/nnue_vector.h"
#include "support/little_endian.h"
#include "support/network_file_builder.h"
#include "support/temp_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// memcmp over the whole object also compares the loaded and path flags, so two reads match only if
// every field came out alike.
bool sameNetwork(const NnueNetwork& a, const NnueNetwork& b) { return std::memcmp(&a, &b, sizeof(NnueNetwork)) == 0; }

class NetworkFileTest : public testing::Test {
 protected:
  // The image is built once and shared, and every test copies it before changing bytes, so the
  // suite never alters it.
  static void SetUpTestSuite() { validFile = new Bytes(buildNetworkFile(randomNetworkContents(1, 2000, 2000))); }
  static void TearDownTestSuite() {
    delete validFile;
    validFile = nullptr;
  }

  // The message of reading `bytes` into a fresh network.
  static std::string readMessage(const Bytes& bytes) {
    auto network = std::make_unique<NnueNetwork>();
    std::string message = readNetworkImage("netz.nnue", bytes, *network);
    // Holds every read to the rule that loaded is true exactly when no message came back.
    EXPECT_EQ(network->loaded, message.empty());
    return message;
  }

  static std::unique_ptr<NnueNetwork> readValid(const Bytes& bytes) {
    auto network = std::make_unique<NnueNetwork>();
    EXPECT_EQ(readNetworkImage("netz.nnue", bytes, *network), "");
    return network;
  }

  static Bytes* validFile;
};

Bytes* NetworkFileTest::validFile = nullptr;

TEST_F(NetworkFileTest, ValidFileLoads) {
  auto network = readValid(*validFile);
  EXPECT_TRUE(network->loaded);
  // A successful read also chooses the inference path from what the processor supports.
  EXPECT_EQ(network->useAvx2, vectorPathSupported());
}

TEST_F(NetworkFileTest, OutputWeightsAndBiasAreCopiedUnchanged) {
  NetworkFileContents contents = randomNetworkContents(2, 100, 30000);
  contents.outputBias = -123456789;
  auto network = networkFrom(contents);
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      // The file's output weights form one array of 2 · NNUE_HIDDEN values, first half then
      // second, and are stored in that order, unlike the feature rows, which the feature index
      // remaps.
      ASSERT_EQ(network->outputWeights[half][i], contents.outputWeights[half * NNUE_HIDDEN + i]);
    }
  }
  EXPECT_EQ(network->outputBias, -123456789);
}

TEST_F(NetworkFileTest, ShortImagesAreTooSmall) {
  Bytes oneShort(validFile->begin(), validFile->end() - 1);
  // 394276 is the full image size. Even one missing byte fails, and the message names the path
  // given and both sizes.
  EXPECT_EQ(readMessage(oneShort), "NNUE: Datei 'netz.nnue' zu klein (394275 Byte, erwartet 394276) !\r\n");
  EXPECT_EQ(readMessage(Bytes()), "NNUE: Datei 'netz.nnue' zu klein (0 Byte, erwartet 394276) !\r\n");
}

TEST_F(NetworkFileTest, AppendedBytesAreIgnored) {
  Bytes longer = *validFile;
  for (int i = 0; i < 1000; ++i) longer.push_back(uint8_t(i * 37));
  // Only the first 394276 bytes are read, so the extra 1000 bytes leave the network byte-for-byte
  // the same.
  EXPECT_TRUE(sameNetwork(*readValid(longer), *readValid(*validFile)));
}

TEST_F(NetworkFileTest, FormatVersionTwoReadsLikeOne) {
  Bytes version2 = *validFile;
  // Versions 1 and 2 give identical networks; versions 0, 3 and 2^32-1 are rejected below.
  putLittleEndian(version2, NETWORK_VERSION_OFFSET, 2, 4);
  EXPECT_TRUE(sameNetwork(*readValid(version2), *readValid(*validFile)));
}

// One wrong header field each; the hash does not cover the header, so each
// message names the field.
struct HeaderCase {
  const char* name;
  // Changes the copied image in place so that exactly one header field differs from the valid
  // file.
  std::function<void(Bytes&)> corrupt;
  const char* message;
};

// Rejected values are printed in full as unsigned numbers, for example 0xFFFFFFFF as 4294967295,
// 0x01000001 as 16777217 and 65535 for QB. A lower-case first letter fails the magic check.
const HeaderCase HEADER_CASES[] = {
    {"magic", [](Bytes& b) { b[3] = 'F'; }, "NNUE: Magic passt nicht (erwartet 'ONUE') !\r\n"},
    {"magic lower case", [](Bytes& b) { b[0] = 'o'; }, "NNUE: Magic passt nicht (erwartet 'ONUE') !\r\n"},
    {"version 0", [](Bytes& b) { putLittleEndian(b, NETWORK_VERSION_OFFSET, 0, 4); },
     "NNUE: unbekannte Format-Version 0 !\r\n"},
    {"version 3", [](Bytes& b) { putLittleEndian(b, NETWORK_VERSION_OFFSET, 3, 4); },
     "NNUE: unbekannte Format-Version 3 !\r\n"},
    {"version 2^32-1", [](Bytes& b) { putLittleEndian(b, NETWORK_VERSION_OFFSET, 0xFFFFFFFF, 4); },
     "NNUE: unbekannte Format-Version 4294967295 !\r\n"},
    {"architecture", [](Bytes& b) { putLittleEndian(b, NETWORK_ARCHITECTURE_OFFSET, 2, 4); },
     "NNUE: unerwartete Architektur-ID 2 !\r\n"},
    {"architecture high byte", [](Bytes& b) { putLittleEndian(b, NETWORK_ARCHITECTURE_OFFSET, 0x01000001, 4); },
     "NNUE: unerwartete Architektur-ID 16777217 !\r\n"},
    {"feature set", [](Bytes& b) { putLittleEndian(b, NETWORK_FEATURE_SET_OFFSET, 0, 4); },
     "NNUE: unerwartetes Feature-Set 0 !\r\n"},
    {"qa", [](Bytes& b) { putLittleEndian(b, NETWORK_QA_OFFSET, 180, 2); }, "NNUE: QA 180 != 181 !\r\n"},
    {"qb", [](Bytes& b) { putLittleEndian(b, NETWORK_QB_OFFSET, 65535, 2); }, "NNUE: QB 65535 != 64 !\r\n"},
    {"n_input", [](Bytes& b) { putLittleEndian(b, NETWORK_INPUTS_OFFSET, 767, 2); }, "NNUE: n_input 767 != 768 !\r\n"},
    {"n_hidden", [](Bytes& b) { putLittleEndian(b, NETWORK_HIDDEN_OFFSET, 512, 2); },
     "NNUE: n_hidden 512 != 256 !\r\n"},
};

TEST_F(NetworkFileTest, EachHeaderFieldIsChecked) {
  for (const HeaderCase& c : HEADER_CASES) {
    Bytes bytes = *validFile;
    c.corrupt(bytes);
    EXPECT_EQ(readMessage(bytes), c.message) << c.name;
  }
}

// With the checks failing from some point on, the earliest one decides: the
// corruptions are applied from the last check backwards, and each new one
// takes over the message.
TEST_F(NetworkFileTest, FirstFailingCheckDecides) {
  struct Step {
    std::function<void(Bytes&)> corrupt;
    const char* message;
  };
  const Step steps[] = {
      {[](Bytes& b) { b[1000] ^= 1; }, "NNUE: Gewichtshash passt nicht - Datei beschadigt ?\r\n"},
      {[](Bytes& b) { putLittleEndian(b, NETWORK_HIDDEN_OFFSET, 0, 2); }, "NNUE: n_hidden 0 != 256 !\r\n"},
      {[](Bytes& b) { putLittleEndian(b, NETWORK_INPUTS_OFFSET, 0, 2); }, "NNUE: n_input 0 != 768 !\r\n"},
      {[](Bytes& b) { putLittleEndian(b, NETWORK_QB_OFFSET, 0, 2); }, "NNUE: QB 0 != 64 !\r\n"},
      {[](Bytes& b) { putLittleEndian(b, NETWORK_QA_OFFSET, 180, 2); }, "NNUE: QA 180 != 181 !\r\n"},
      {[](Bytes& b) { putLittleEndian(b, NETWORK_FEATURE_SET_OFFSET, 7, 4); },
       "NNUE: unerwartetes Feature-Set 7 !\r\n"},
      {[](Bytes& b) { putLittleEndian(b, NETWORK_ARCHITECTURE_OFFSET, 7, 4); },
       "NNUE: unerwartete Architektur-ID 7 !\r\n"},
      {[](Bytes& b) { putLittleEndian(b, NETWORK_VERSION_OFFSET, 7, 4); }, "NNUE: unbekannte Format-Version 7 !\r\n"},
      {[](Bytes& b) { b[0] = 'X'; }, "NNUE: Magic passt nicht (erwartet 'ONUE') !\r\n"},
  };
  // The copy keeps every corruption, so after each step all later checks also fail and only the
  // newly broken, earlier check can set the message.
  Bytes bytes = *validFile;
  for (const Step& step : steps) {
    step.corrupt(bytes);
    EXPECT_EQ(readMessage(bytes), step.message);
  }
  // Size is checked before everything else, so one missing byte overrides all nine corruptions.
  bytes.pop_back();
  EXPECT_EQ(readMessage(bytes), "NNUE: Datei 'netz.nnue' zu klein (394275 Byte, erwartet 394276) !\r\n");
}

TEST_F(NetworkFileTest, AnyChangedByteOfWeightsOrHashFailsTheHash) {
  // Samples both ends of the hash field, the first weight byte, one byte inside the feature
  // weights, both sides of the boundary to the output weights, the bias and the image's last byte.
  const size_t offsets[] = {NETWORK_HASH_OFFSET,
                            NETWORK_HASH_OFFSET + NETWORK_HASH_SIZE - 1,
                            NETWORK_WEIGHTS_OFFSET,
                            123457,
                            NETWORK_OUTPUT_WEIGHTS_OFFSET - 1,
                            NETWORK_OUTPUT_WEIGHTS_OFFSET,
                            NETWORK_BIAS_OFFSET,
                            NETWORK_FILE_SIZE - 1};
  for (size_t offset : offsets) {
    // Flipping the lowest bit and, separately, the highest bit of a byte must each be caught.
    for (uint8_t flip : {0x01, 0x80}) {
      Bytes bytes = *validFile;
      bytes[offset] ^= flip;
      EXPECT_EQ(readMessage(bytes), "NNUE: Gewichtshash passt nicht - Datei beschadigt ?\r\n")
          << "offset " << offset << " flip " << int(flip);
    }
  }
}

// Reading from disk: the same checks, plus the failures of the file itself.
class NetworkFileOnDiskTest : public NetworkFileTest {};

TEST_F(NetworkFileOnDiskTest, ValidFileLoadsAndAppendedBytesAreIgnored) {
  Bytes longer = *validFile;
  // 4096 extra bytes of 0xAB past the end must not change what is read from disk.
  longer.resize(longer.size() + 4096, 0xAB);
  TempFile exact(*validFile);
  TempFile appended(longer);
  auto fromExact = std::make_unique<NnueNetwork>();
  auto fromAppended = std::make_unique<NnueNetwork>();
  EXPECT_EQ(readNetworkFile(exact.path(), *fromExact), "");
  EXPECT_EQ(readNetworkFile(appended.path(), *fromAppended), "");
  EXPECT_TRUE(fromExact->loaded);
  // A read from disk and a read from memory of the same bytes must give the same network.
  EXPECT_TRUE(sameNetwork(*fromExact, *readValid(*validFile)));
  EXPECT_TRUE(sameNetwork(*fromAppended, *fromExact));
}

TEST_F(NetworkFileOnDiskTest, FileFailuresNameThePath) {
  Bytes oneShort(validFile->begin(), validFile->end() - 1);
  TempFile small(oneShort);
  TempFile empty(Bytes{});
  Bytes badMagic = *validFile;
  badMagic[0] = 'X';
  TempFile wrong(badMagic);
  auto network = std::make_unique<NnueNetwork>();
  // A read from disk puts the real file path into the size message; 394275 is one byte short of
  // 394276.
  EXPECT_EQ(readNetworkFile(small.path(), *network),
            "NNUE: Datei '" + small.path() + "' zu klein (394275 Byte, erwartet 394276) !\r\n");
  EXPECT_EQ(readNetworkFile(empty.path(), *network),
            "NNUE: Datei '" + empty.path() + "' zu klein (0 Byte, erwartet 394276) !\r\n");
  // A path that does not exist gives the open message with its nnue_path hint, not a size message.
  EXPECT_EQ(readNetworkFile("/nonexistent/netz.nnue", *network),
            "NNUE: Kann Gewichtsdatei '/nonexistent/netz.nnue' nicht oeffnen ! (nnue_path ?)\r\n");
  EXPECT_EQ(readNetworkFile(wrong.path(), *network), "NNUE: Magic passt nicht (erwartet 'ONUE') !\r\n");
  // One network object is reused through four failed reads and is still not marked loaded.
  EXPECT_FALSE(network->loaded);
}

// A directory opens for reading but yields no bytes (its size may even read
// as 2^63 - 1).
TEST_F(NetworkFileOnDiskTest, DirectoryCannotBeRead) {
  std::string directory = testing::TempDir() + "orvane-dir-XXXXXX";
  // mkdtemp replaces the X characters in place, which is why the writable data() of the string is
  // passed.
  ASSERT_NE(mkdtemp(directory.data()), nullptr);
  auto network = std::make_unique<NnueNetwork>();
  EXPECT_EQ(readNetworkFile(directory, *network), "NNUE: Kann '" + directory + "' nicht lesen !\r\n");
  // The directory is removed here because no TempFile owns it.
  rmdir(directory.c_str());
}

TEST_F(NetworkFileOnDiskTest, LoadEndsTheProcessOnFailure) {
  Bytes badHash = *validFile;
  badHash[NETWORK_HASH_OFFSET] ^= 0xFF;
  TempFile file(badHash);
  auto network = std::make_unique<NnueNetwork>();
  // EXPECT_EXIT runs load in a child process, which must exit with code 1 and print exactly this
  // text on stderr.
  EXPECT_EXIT(network->load(file.path()), testing::ExitedWithCode(1),
              testing::Eq(std::string("NNUE: Gewichtshash passt nicht - Datei beschadigt ?\r\n")));
  // An empty path fails at opening.
  EXPECT_EXIT(network->load(""), testing::ExitedWithCode(1),
              testing::Eq(std::string("NNUE: Kann Gewichtsdatei '' nicht oeffnen ! (nnue_path ?)\r\n")));
}

TEST_F(NetworkFileOnDiskTest, LoadReportsTheNetwork) {
  initBoardTables();  // the self-test sets up the start position
  TempFile file(*validFile);
  auto network = std::make_unique<NnueNetwork>();
  // load writes its report to stderr, so capture starts before the call.
  testing::internal::CaptureStderr();
  network->load(file.path());
  std::string report = testing::internal::GetCapturedStderr();
  const char* kernels = vectorPathSupported() ? "AVX2" : "skalar";
  // 197121 = 768 · 256 feature weights + 2 · 256 output weights + 1 bias. The kernel name follows
  // the same processor check as useAvx2.
  EXPECT_EQ(report, "NNUE: geladen '" + file.path() + "' (197121 Parameter, QA=181 QB=64, " + kernels + ")\r\n");
  EXPECT_TRUE(network->loaded);
}

}  // namespace
