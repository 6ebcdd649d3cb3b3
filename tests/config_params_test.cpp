/*
 * Tests the parameter types and their registry. IntParam parses text with base-10 strtol rules,
 * and BoolParam accepts only the exact text 'true'; both give their value back through toText.
 * registerParameters fills an ordered registry of 35 entries, each bound to a global in params.
 * Each call also writes the defaults back, which is why later tests call it first. findParam
 * matches names exactly, and setPathParameter handles the two path buffers, which are not in the
 * registry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "config/param_ref.h"
#include "config/param_registry.h"
#include "config/params.h"

namespace {

// The parsed value keeps only its low 32 bits. 2147483648 (2^31) becomes INT32_MIN, 4294967297
// (2^32 + 1) becomes 1, and -2147483649 becomes INT32_MAX.
struct IntTextCase {
  const char* text;
  int32_t expected;
};

// Base-10 strtol semantics, truncated to int32, never clipped to the range.
constexpr IntTextCase INT_TEXT_CASES[] = {
    {"128", 128},
    {" 128", 128},
    {"\t128", 128},
    {"-5", -5},
    {"+7", 7},
    {"12abc", 12},
    {"abc", 0},
    {"", 0},
    {"0x10", 0},
    {"010", 10},
    {"2000", 2000},
    {"2147483647", 2147483647},
    {"2147483648", INT32_MIN},
    {"4294967297", 1},
    {"-2147483649", INT32_MAX},
};

TEST(IntParamTest, ParsesTextLikeBase10Strtol) {
  for (const IntTextCase& c : INT_TEXT_CASES) {
    // Starting the variable at 99 shows that text with no number writes 0 rather than leaving the
    // old value.
    int32_t variable = 99;
    IntParam param("x", &variable, 0, 10, true);
    param.set(c.text);
    EXPECT_EQ(variable, c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(IntParamTest, ShowsValueInDecimal) {
  int32_t variable = -42;
  IntParam param("x", &variable, 0, 10, true);
  EXPECT_EQ(param.toText(), "-42");
  EXPECT_TRUE(param.isInteger());
}

TEST(BoolParamTest, OnlyTheExactTextTrueIsTrue) {
  // The comparison is exact and case-sensitive, with no trimming. Any other text, even an empty
  // one, sets false rather than keeping the old value.
  const char* falseTexts[] = {"True", "TRUE", "1", "on", "yes", "true ", " true", "truex", "tru", ""};
  for (const char* text : falseTexts) {
    bool variable = true;
    BoolParam param("b", &variable, true);
    param.set(text);
    EXPECT_FALSE(variable) << "text \"" << text << "\"";
  }
  bool variable = false;
  BoolParam param("b", &variable, true);
  param.set("true");
  EXPECT_TRUE(variable);
}

TEST(BoolParamTest, ShowsTrueOrFalse) {
  bool variable = true;
  BoolParam param("b", &variable, true);
  EXPECT_EQ(param.toText(), "true");
  variable = false;
  EXPECT_EQ(param.toText(), "false");
  EXPECT_FALSE(param.isInteger());
}

// defaultText is what toText gives right after registration, and listed is compared with
// uciOption.
struct ExpectedParam {
  const char* name;
  const void* variable;
  bool isInteger;
  const char* defaultText;
  int32_t min;  // min and max apply to integers only
  int32_t max;
  bool listed;
};

constexpr bool INT = true;
constexpr bool BOOL = false;
constexpr bool LISTED = true;
constexpr bool UNLISTED = false;

// Every registered parameter in registration order.
const ExpectedParam EXPECTED_REGISTRY[] = {
    {"Hash", &params::Hash, INT, "64", 0, 1024, LISTED},
    {"NalimovCache", &params::NalimovCache, INT, "4", 0, 128, LISTED},
    {"resign", &params::resign, INT, "999", 0, 3000, LISTED},
    {"egtb_depth", &params::egtb_depth, INT, "192", 0, 1280, LISTED},
    {"book_mix", &params::book_mix, INT, "20", 0, 100, UNLISTED},
    {"book_white_advantage", &params::book_white_advantage, INT, "3", 0, 100, UNLISTED},
    {"book_min_percent", &params::book_min_percent, INT, "48", 0, 100, UNLISTED},
    {"learn_maxply", &params::learn_maxply, INT, "24", 0, 100, UNLISTED},
    {"learn_oubext", &params::learn_oubext, INT, "2", 0, 20, UNLISTED},
    {"ext_check", &params::ext_check, INT, "64", 0, 192, LISTED},
    {"ext_single", &params::ext_single, INT, "64", 0, 192, LISTED},
    {"ext_threat", &params::ext_threat, INT, "64", 0, 192, LISTED},
    {"ext_pawnon7th", &params::ext_pawnon7th, INT, "64", 0, 192, LISTED},
    {"ext_pawn_endgame", &params::ext_pawn_endgame, INT, "128", 0, 192, LISTED},
    {"ext_retake", &params::ext_retake, INT, "22", 0, 192, LISTED},
    {"ext_pv", &params::ext_pv, INT, "32", 0, 192, LISTED},
    {"ext_per_ply", &params::ext_per_ply, INT, "64", 0, 192, LISTED},
    {"static_prune_depth", &params::static_prune_depth, INT, "192", 0, 1024, LISTED},
    {"null_red_depth", &params::null_red_depth, INT, "128", 0, 384, LISTED},
    {"eval_material", &params::eval_material, INT, "64", 0, 192, LISTED},
    {"ms_prune", &params::ms_prune, INT, "96", 0, 256, LISTED},
    {"prune_margin", &params::prune_margin, INT, "64", 0, 512, LISTED},
    {"ms_prune_first", &params::ms_prune_first, INT, "2", 1, 40, LISTED},
    {"ks_null_reduce", &params::ks_null_reduce, INT, "999", 0, 999, LISTED},
    {"ks_threat_ext", &params::ks_threat_ext, INT, "999", 0, 999, LISTED},
    {"ks_prune_move", &params::ks_prune_move, INT, "999", 0, 999, LISTED},
    {"ks_qs_margin", &params::ks_qs_margin, INT, "999", 0, 999, LISTED},
    {"ks_qs_break", &params::ks_qs_break, INT, "999", 0, 999, LISTED},
    {"ks_worst_weight", &params::ks_worst_weight, INT, "0", 0, 200, LISTED},
    {"learn_book", &params::learn_book, BOOL, "true", 0, 0, LISTED},
    {"book_random", &params::book_random, BOOL, "false", 0, 0, LISTED},
    {"qs_prune_1", &params::qs_prune_1, BOOL, "true", 0, 0, LISTED},
    {"qs_prune_2", &params::qs_prune_2, BOOL, "true", 0, 0, LISTED},
    {"qs_see", &params::qs_see, BOOL, "true", 0, 0, LISTED},
    {"material_only", &params::material_only, BOOL, "false", 0, 0, LISTED},
};

// Picks the concrete type from isInteger to read the bound variable's address, so each row can
// check which global a parameter is tied to.
const void* variableOf(const ParamRef* param) {
  if (param->isInteger()) return static_cast<const IntParam*>(param)->value;
  return static_cast<const BoolParam*>(param)->value;
}

// Checks the registry entry by entry against the table: order, names, bound globals, defaults,
// listing and, for integer rows only, the range.
void expectRegistryMatchesTable() {
  auto registry = registeredParams();
  ASSERT_EQ(registry.size(), std::size(EXPECTED_REGISTRY));
  for (size_t i = 0; i < registry.size(); ++i) {
    const ParamRef* param = registry[i];
    const ExpectedParam& row = EXPECTED_REGISTRY[i];
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(param->name, row.name);
    EXPECT_EQ(variableOf(param), row.variable);
    EXPECT_EQ(param->toText(), row.defaultText);
    EXPECT_EQ(param->uciOption, row.listed);
    ASSERT_EQ(param->isInteger(), row.isInteger);
    if (row.isInteger) {
      EXPECT_EQ(static_cast<const IntParam*>(param)->min, row.min);
      EXPECT_EQ(static_cast<const IntParam*>(param)->max, row.max);
    }
  }
}

TEST(ParamRegistryTest, HoldsEveryParameterInOrderWithDefaultRangeAndListing) {
  registerParameters();
  expectRegistryMatchesTable();
}

// Registering again after changing several globals must give the same 35 rows with default values.
// No second copy is appended, and nnue_path is reset too even though it is not a registry entry.
TEST(ParamRegistryTest, RegisteringAgainRestoresDefaultsWithoutDuplicates) {
  registerParameters();
  params::Hash = 7;
  params::material_only = true;
  // 0 lies below ms_prune_first's minimum of 1, yet registration still restores the default of 2.
  params::ms_prune_first = 0;
  std::strcpy(params::nnue_path, "net.onue");
  registerParameters();
  expectRegistryMatchesTable();
  EXPECT_EQ(params::Hash, 64);
  EXPECT_FALSE(params::material_only);
  EXPECT_EQ(params::ms_prune_first, 2);
  EXPECT_STREQ(params::nnue_path, "");
}

// egtb_path is cleared at the end, since registration leaves it alone and later tests expect it
// empty.
TEST(ParamRegistryTest, RegisteringLeavesTheTablebasePathAlone) {
  std::strcpy(params::egtb_path, "/tb");
  registerParameters();
  EXPECT_STREQ(params::egtb_path, "/tb");
  params::egtb_path[0] = '\0';
}

TEST(ParamRegistryTest, FindsByExactCaseSensitiveName) {
  registerParameters();
  EXPECT_EQ(findParam("Hash"), registeredParams()[0]);
  // Index 34 is the last of the 35 rows.
  EXPECT_EQ(findParam("material_only"), registeredParams()[34]);
  // The path keys are not registry names; they go through setPathParameter instead.
  const char* unknownNames[] = {"hash", "HASH", "Hash ", " Hash", "Has", "", "egtb_path", "nnue_path"};
  for (const char* name : unknownNames) EXPECT_EQ(findParam(name), nullptr) << "name \"" << name << "\"";
}

TEST(ParamRegistryTest, SettingThroughTheRegistryChangesTheGlobalVariable) {
  registerParameters();
  findParam("null_red_depth")->set("200");
  findParam("book_random")->set("true");
  EXPECT_EQ(params::null_red_depth, 200);
  EXPECT_TRUE(params::book_random);
  registerParameters();
}

TEST(PathParameterTest, OnlyTheTwoPathKeysAreTaken) {
  EXPECT_FALSE(setPathParameter("Hash", "x"));
  EXPECT_FALSE(setPathParameter("nnue_path ", "x"));
  EXPECT_FALSE(setPathParameter("NNUE_PATH", "x"));
}

TEST(PathParameterTest, NetworkPathLosesTrailingSpacesAndLineEndsButKeepsTabs) {
  // Spaces, CR and LF are stripped from the end, so the leading and inner spaces stay. A tab stops
  // the stripping, and a value of only spaces gives an empty path.
  ASSERT_TRUE(setPathParameter("nnue_path", " a b.onue \r\n \r"));
  EXPECT_STREQ(params::nnue_path, " a b.onue");
  ASSERT_TRUE(setPathParameter("nnue_path", "net.onue\t "));
  EXPECT_STREQ(params::nnue_path, "net.onue\t");
  ASSERT_TRUE(setPathParameter("nnue_path", "   "));
  EXPECT_STREQ(params::nnue_path, "");
}

TEST(PathParameterTest, TablebasePathIsCopiedAsItStands) {
  ASSERT_TRUE(setPathParameter("egtb_path", " /tb \r"));
  EXPECT_STREQ(params::egtb_path, " /tb \r");
  params::egtb_path[0] = '\0';
}

TEST(PathParameterTest, OverlongValuesAreCutToTheBuffer) {
  const std::string longValue(5000, 'p');
  // A buffer of PATH_BUFFER_SIZE keeps PATH_BUFFER_SIZE - 1 characters plus the terminator. For
  // nnue_path the three trailing spaces lie past the cut, so the same text remains.
  const std::string kept(params::PATH_BUFFER_SIZE - 1, 'p');
  ASSERT_TRUE(setPathParameter("egtb_path", longValue.c_str()));
  EXPECT_EQ(std::string(params::egtb_path), kept);
  ASSERT_TRUE(setPathParameter("nnue_path", (longValue + "   ").c_str()));
  EXPECT_EQ(std::string(params::nnue_path), kept);
  params::egtb_path[0] = '\0';
  params::nnue_path[0] = '\0';
}

}  // namespace
