/*
 * Tests loadParameters, which reads key=value lines from an ini file into the registered
 * parameters and the two path buffers. It writes a message to standard error for each unknown key.
 * Each case writes the file into a temporary directory, captures standard error around the load
 * and reads the value back through the registry. The tests cover the line rules, the defaults
 * restored on every load, a missing file, and lines longer than the reader's 299-character pieces.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/ini_file.h"
#include "config/param_registry.h"
#include "config/params.h"
#include "support/temp_files.h"

namespace {

// This is the exact message for a file that cannot be opened, and the parameters still end up at
// their defaults.
const std::string UNABLE_TO_LOAD = "Unable to load orvane.ini ! Using defaults !\r\n";

// Each test gets a fresh directory for its ini file. loadParameters resets
// the registered parameters and nnue_path; egtb_path is reset here.
class IniFileTest : public ::testing::Test {
 protected:
  // loadParameters does not reset egtb_path, so it is cleared before and after each test to keep
  // one test's value out of the next.
  void SetUp() override { params::egtb_path[0] = '\0'; }
  void TearDown() override { params::egtb_path[0] = '\0'; }

  // Loads `contents` as the ini file and returns what was written to
  // standard error.
  std::string load(const std::string& contents) {
    iniPath = directory.write("orvane.ini", contents);
    testing::internal::CaptureStderr();
    loadParameters(iniPath.c_str());
    return testing::internal::GetCapturedStderr();
  }

  TempDirectory directory;
  std::string iniPath;
};

// This assumes the name is registered, because a null result from findParam is not checked.
std::string valueOf(const char* name) { return findParam(name)->toText(); }

struct LineCase {
  const char* contents;
  const char* param;
  const char* expectedValue;
  const char* expectedStderr;
};

// Hash defaults to 64, so an expected 64 means the line was not applied. A space before '=' makes
// the key 'Hash ' unknown. A space after '=' is skipped by the integer parser. Booleans take only
// the exact text 'true'.
const LineCase LINE_CASES[] = {
    {"Hash=128\n", "Hash", "128", ""},
    {"Hash = 128\n", "Hash", "64", "Unknown parameter: Hash \r\n"},
    {"Hash =128\n", "Hash", "64", "Unknown parameter: Hash \r\n"},
    {"Hash= 128\n", "Hash", "128", ""},
    {"Hash=abc\n", "Hash", "0", ""},
    {"Hash=2000\n", "Hash", "2000", ""},
    {"Hash=\n", "Hash", "0", ""},
    {"Hash=1=2\n", "Hash", "1", ""},
    {"ks_worst_weight=-3\n", "ks_worst_weight", "-3", ""},
    {"hash=128\n", "Hash", "64", "Unknown parameter: hash\r\n"},
    {"material_only=true\n", "material_only", "true", ""},
    {"material_only=TRUE\n", "material_only", "false", ""},
    {"material_only=1\n", "material_only", "false", ""},
    {"material_only=true \n", "material_only", "false", ""},
    {"material_only= true\n", "material_only", "false", ""},
    {"learn_book=false\n", "learn_book", "false", ""},
    {"learn_book=no\n", "learn_book", "false", ""},
    // line ends: LF, CR LF, several CRs, none at the end of the file
    {"material_only=true\r\n", "material_only", "true", ""},
    {"Hash=128\r\n", "Hash", "128", ""},
    {"Hash=128\r\r\n", "Hash", "128", ""},
    {"Hash=128", "Hash", "128", ""},
    {"hash=1\r\n", "Hash", "64", "Unknown parameter: hash\r\n"},
    // silent lines: comments, leading white space or control or high bytes,
    // fewer than three characters, no '='
    {"#Hash=128\n", "Hash", "64", ""},
    {" Hash=128\n", "Hash", "64", ""},
    {"\tHash=128\n", "Hash", "64", ""},
    {"\x01Hash=128\n", "Hash", "64", ""},
    {"\xC3Hash=128\n", "Hash", "64", ""},
    {"\x7FHash=128\n", "Hash", "64", "Unknown parameter: \x7FHash\r\n"},
    {"Hash 128\n", "Hash", "64", ""},
    {"H=\n", "Hash", "64", ""},
    {"=\r\n", "Hash", "64", ""},
    {"\n\n\r\n", "Hash", "64", ""},
    // three characters are enough to be read
    {"H=1\n", "Hash", "64", "Unknown parameter: H\r\n"},
    {"==1\n", "Hash", "64", "Unknown parameter: \r\n"},
    // the later line wins, unknown lines do not stop the reading
    {"Hash=128\nHash=256\n", "Hash", "256", ""},
    {"Hash=128\nfoo=1\nbar\nHash=32\n", "Hash", "32", "Unknown parameter: foo\r\n"},
    {"a=1\r\nHash=16\r\nb=2\r\n", "Hash", "16", "Unknown parameter: a\r\nUnknown parameter: b\r\n"},
};

TEST_F(IniFileTest, AppliesEachLineByTheRulesOfTheFile) {
  for (const LineCase& c : LINE_CASES) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.contents)));
    EXPECT_EQ(load(c.contents), c.expectedStderr);
    EXPECT_EQ(valueOf(c.param), c.expectedValue);
  }
}

TEST_F(IniFileTest, SetsSeveralParametersOfBothKinds) {
  EXPECT_EQ(load("# engine settings\nHash=256\nNalimovCache=16\nbook_random=true\nqs_see=false\n"), "");
  EXPECT_EQ(params::Hash, 256);
  EXPECT_EQ(params::NalimovCache, 16);
  EXPECT_TRUE(params::book_random);
  EXPECT_FALSE(params::qs_see);
  EXPECT_EQ(params::resign, 999);
}

TEST_F(IniFileTest, NetworkPathLosesTrailingSpacesTablebasePathKeepsThem) {
  EXPECT_EQ(load("nnue_path=/nets/orvane.onue   \r\negtb_path=/tb/nalimov   \r\n"), "");
  EXPECT_STREQ(params::nnue_path, "/nets/orvane.onue");
  EXPECT_STREQ(params::egtb_path, "/tb/nalimov   ");
}

TEST_F(IniFileTest, PathValuesAreTakenAsTheyStand) {
  EXPECT_EQ(load("nnue_path= my net.onue\t\negtb_path=a=b\n"), "");
  EXPECT_STREQ(params::nnue_path, " my net.onue\t");
  EXPECT_STREQ(params::egtb_path, "a=b");
}

TEST_F(IniFileTest, EveryLoadStartsFromTheDefaults) {
  load("Hash=1\nmaterial_only=true\nnnue_path=net.onue\n");
  ASSERT_EQ(params::Hash, 1);
  // This load sets only resign, yet Hash, material_only and nnue_path return to their defaults,
  // and the registry stays at 35 entries instead of growing with each load.
  EXPECT_EQ(load("resign=500\n"), "");
  EXPECT_EQ(params::Hash, 64);
  EXPECT_FALSE(params::material_only);
  EXPECT_STREQ(params::nnue_path, "");
  EXPECT_EQ(params::resign, 500);
  EXPECT_EQ(registeredParams().size(), 35u);
}

TEST_F(IniFileTest, MissingFileKeepsTheDefaults) {
  load("Hash=1\nnnue_path=net.onue\n");
  // Deleting the file after a successful load shows that the earlier values do not survive a
  // failed load.
  std::remove(iniPath.c_str());
  testing::internal::CaptureStderr();
  loadParameters(iniPath.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), UNABLE_TO_LOAD);
  EXPECT_EQ(params::Hash, 64);
  EXPECT_STREQ(params::nnue_path, "");
  EXPECT_EQ(registeredParams().size(), 35u);
}

TEST_F(IniFileTest, ReadsOrvaneIniFromTheWorkingDirectory) {
  directory.write("orvane.ini", "Hash=32\n");
  // With a null buffer, getcwd allocates the path; it is freed below once the old directory is
  // restored.
  char* previous = getcwd(nullptr, 0);
  ASSERT_NE(previous, nullptr);
  ASSERT_EQ(chdir(directory.path().c_str()), 0);
  testing::internal::CaptureStderr();
  // With no argument, loadParameters reads orvane.ini from the current directory. The second call
  // finds the file deleted and reports the failure.
  loadParameters();
  std::string output = testing::internal::GetCapturedStderr();
  std::remove("orvane.ini");
  testing::internal::CaptureStderr();
  loadParameters();
  std::string outputWithoutFile = testing::internal::GetCapturedStderr();
  EXPECT_EQ(chdir(previous), 0);
  std::free(previous);
  EXPECT_EQ(output, "");
  EXPECT_EQ(outputWithoutFile, UNABLE_TO_LOAD);
  EXPECT_EQ(params::Hash, 64);
}

// Long keys and lines: the reader takes at most 299 characters at a time and
// treats every such piece as a line of its own.
TEST_F(IniFileTest, KeyOfEightyCharactersIsReportedInFull) {
  const std::string key(80, 'k');
  EXPECT_EQ(load(key + "=1\nHash=100\n"), "Unknown parameter: " + key + "\r\n");
  EXPECT_EQ(params::Hash, 100);
}

TEST_F(IniFileTest, KnownKeyPrefixedToEightyCharactersIsUnknown) {
  const std::string key = "Hash" + std::string(76, '_');
  EXPECT_EQ(load(key + "=1\n"), "Unknown parameter: " + key + "\r\n");
  EXPECT_EQ(params::Hash, 64);
}

TEST_F(IniFileTest, KeyLongerThanAPieceIsReportedFromItsLastPiece) {
  // 1000 characters: three pieces of 299 without '=' are skipped silently,
  // the fourth holds the last 103 characters of the key.
  const std::string key = std::string(897, 'a') + std::string(103, 'k');
  EXPECT_EQ(load(key + "=1\nHash=100\n"), "Unknown parameter: " + std::string(103, 'k') + "\r\n");
  EXPECT_EQ(params::Hash, 100);
}

TEST_F(IniFileTest, ContinuationOfALongLineIsReadAsALine) {
  // The comment fills the whole first 299-character piece, so 'Hash=128' starts a new piece and is
  // applied as a line of its own.
  const std::string comment = "#" + std::string(298, 'x');
  EXPECT_EQ(load(comment + "Hash=128\n"), "");
  EXPECT_EQ(params::Hash, 128);
}

TEST_F(IniFileTest, LineOfExactlyOnePieceKeepsItsValue) {
  // 5 + 291 + 3 = 299 characters, exactly one piece, and the integer parser skips the 291 spaces
  // after '='.
  const std::string line = "Hash=" + std::string(291, ' ') + "128";
  ASSERT_EQ(line.size(), 299u);
  EXPECT_EQ(load(line + "\r\nresign=5\n"), "");
  EXPECT_EQ(params::Hash, 128);
  EXPECT_EQ(params::resign, 5);
}

TEST_F(IniFileTest, LongPathValueIsCutAtTheEndOfItsPiece) {
  const std::string line = "nnue_path=" + std::string(400, 'p');
  EXPECT_EQ(load(line + "\n"), "");
  // The first 299-character piece holds 'nnue_path=' (10 characters) and 289 path characters. The
  // remaining 111 characters form pieces without '=' and are skipped silently.
  EXPECT_EQ(std::string(params::nnue_path), std::string(289, 'p'));
}

TEST_F(IniFileTest, BinaryGarbageDoesNotBreakTheReader) {
  std::string garbage;
  // Because 37 is odd, the formula cycles through all 256 byte values, including newlines and '='.
  // The test only needs the final line applied and both path buffers still terminated.
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  load(garbage + "\nHash=77\n");
  EXPECT_EQ(params::Hash, 77);
  EXPECT_LT(std::strlen(params::nnue_path), params::PATH_BUFFER_SIZE);
  EXPECT_LT(std::strlen(params::egtb_path), params::PATH_BUFFER_SIZE);
}

}  // namespace
