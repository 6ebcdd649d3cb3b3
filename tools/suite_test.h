#pragma once

#include <string>

// One test of a test suite as its file gives it.
struct SuiteTest {
  std::string name;
  std::string position;   // FEN text
  std::string movesText;  // the expected moves (or the moves to avoid) as written
  bool avoid = false;     // an "am" test: the moves must not be chosen
};

// What one line of an EPD test file holds.
enum class EpdLine {
  TEST,          // a test, read into the SuiteTest
  COMMENT,       // starts with '#'
  NO_OPERATION,  // neither "bm" nor "am"
  NO_SEMICOLON,  // no ';' after the expected moves
};

// Reads a line of an EPD test file (with its line feed, if any). The line is
// cut at its first line feed. The operation is the first "bm" in the line,
// else the first "am"; the position is the text before it, the moves run from
// three characters after it to the next ';', and the name is the text after
// that ';' without its last character. A line ending before its move list
// begins has no ';' after the moves either.
EpdLine readEpdLine(const std::string& line, SuiteTest& test);

// The tag form of a test suite: `[White "name"]`, `[Black "moves"]` and
// `[FEN "position"]` lines in any order; a test is complete when its FEN tag
// is read, with the name and moves read last. Tag-form tests are "bm" tests.
class TagReader {
 public:
  // Reads a line (with its line feed, if any); true when it was a FEN tag,
  // `test` then holds the test to run. Lines of other tags, lines too short
  // to hold a value and any other text are passed over.
  bool read(const std::string& line, SuiteTest& test);

 private:
  std::string name_;
  std::string moves_;
};
