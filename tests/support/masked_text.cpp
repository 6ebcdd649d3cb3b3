/*
 * Checks an output against a masked expected text by walking both in step. firstMismatch advances
 * one position in the output for each character of the expected text and returns where they part.
 * matchesMasked turns that position into a gtest failure that shows both texts.
 */
#include "support/masked_text.h"

#include <cctype>

namespace {

bool isNumberCharacter(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

// The position in `actual` where the match first fails, or npos.
size_t firstMismatch(const std::string& expected, const std::string& actual) {
  size_t j = 0;
  for (char c : expected) {
    if (c == '@') {
      while (j < actual.size() && actual[j] == ' ') j++;
      size_t start = j;
      while (j < actual.size() && isNumberCharacter(actual[j])) j++;
      // '@' needs at least one number character after the skipped spaces: "nodes @" on "nodes
      // 1234" matches, but on "nodes   x" this returns the position of the x.
      if (j == start) return j;
    } else if (c == '~') {
      while (j < actual.size() && actual[j] != '\r' && actual[j] != '\n') j++;
    } else {
      if (j >= actual.size() || actual[j] != c) return j;
      j++;
    }
  }
  // Output left over after the whole expected text has matched counts as a mismatch at its first
  // extra byte.
  return j == actual.size() ? std::string::npos : j;
}

}  // namespace

testing::AssertionResult matchesMasked(const std::string& expected, const std::string& actual) {
  size_t mismatch = firstMismatch(expected, actual);
  if (mismatch == std::string::npos) return testing::AssertionSuccess();
  // The excerpt holds at most 40 bytes from the mismatch, fewer near the end of the output.
  return testing::AssertionFailure() << "output differs at byte " << mismatch << " (from \""
                                     << actual.substr(mismatch, 40) << "\")\n--- expected:\n"
                                     << expected << "\n--- actual:\n"
                                     << actual;
}
