/*
 * Checks the command-line helpers used by the protocol front ends. splitCommand divides a line
 * into its command word and the rest. keywordValue and numberValue read the value after a keyword.
 * saturatedToInt32 narrows a 64-bit number by clamping it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "protocol/keyword_value.h"

namespace {

// Only a space separates the two parts; the remainder keeps any further spaces. Carriage returns
// and newlines stay inside the word, and a leading space leaves the word empty.
TEST(CommandSplit, CommandWordEndsAtTheFirstSpace) {
  const struct {
    const char* line;
    const char* word;
    const char* rest;
  } cases[] = {
      {"uci", "uci", ""},
      {"uci ", "uci", ""},
      {"uci\r", "uci\r", ""},
      {"go depth 5", "go", "depth 5"},
      {"go  depth", "go", " depth"},
      {" go", "", "go"},
      {"\n", "\n", ""},
  };
  for (const auto& c : cases) {
    CommandParts parts = splitCommand(c.line);
    EXPECT_EQ(parts.word, c.word) << c.line;
    EXPECT_EQ(parts.rest, c.rest) << c.line;
  }
}

TEST(KeywordValue, TextAfterTheFirstOccurrenceUpToTheNextSpace) {
  const struct {
    const char* text;
    const char* keyword;
    const char* value;
  } cases[] = {
      {"name Hash value 32", "name", "Hash"},
      {"name Hash value 32", "value", "32"},
      {"name NalimovPath value /a b", "value", "/a"},
      {"name Clear Hash", "name", "Clear"},
      {"name Hash", "value", ""},
      {"name", "name", ""},   // the value would start past the end
      {"name ", "name", ""},  // it starts at the end
      {"wtime 100 winc 5", "winc", "5"},
      {"movestogo 7", "go", "7"},  // "go" is found inside "movestogo"
      {"depth  5", "depth", ""},   // a second space ends the value at once
      // A plain substring search: "mate" is found inside "material".
      {"material 3 mate 2", "mate", "ial"},
  };
  for (const auto& c : cases) EXPECT_EQ(keywordValue(c.text, c.keyword), c.value) << c.text << " / " << c.keyword;
}

// An optional sign is accepted and reading stops at the first non-digit. Overflow clamps to the
// 64-bit limits, and text without digits gives 0. NO_NUMBER means the keyword is absent or its
// value is empty, as with a second space.
TEST(KeywordValue, NumbersAreLeadingDecimalsIn64Bits) {
  const struct {
    const char* text;
    const char* keyword;
    int64_t number;
  } cases[] = {
      {"wtime 300000", "wtime", 300000},
      {"wtime -20", "wtime", -20},
      {"wtime +20", "wtime", 20},
      {"wtime 12abc", "wtime", 12},
      {"wtime abc", "wtime", 0},
      {"wtime 4294967296", "wtime", 4294967296LL},
      {"wtime 99999999999999999999999", "wtime", LLONG_MAX},
      {"wtime -99999999999999999999999", "wtime", LLONG_MIN},
      {"btime 5", "wtime", NO_NUMBER},
      {"wtime", "wtime", NO_NUMBER},
      {"wtime  5", "wtime", NO_NUMBER},
  };
  for (const auto& c : cases) EXPECT_EQ(numberValue(c.text, c.keyword), c.number) << c.text;
}

// Values outside the 32-bit range clamp to the nearest limit, even just one past it.
TEST(KeywordValue, Int32RangeSaturates) {
  EXPECT_EQ(saturatedToInt32(5), 5);
  EXPECT_EQ(saturatedToInt32(-5), -5);
  EXPECT_EQ(saturatedToInt32(INT64_MAX), INT32_MAX);
  EXPECT_EQ(saturatedToInt32(int64_t(INT32_MAX) + 1), INT32_MAX);
  EXPECT_EQ(saturatedToInt32(int64_t(INT32_MIN) - 1), INT32_MIN);
}

}  // namespace
