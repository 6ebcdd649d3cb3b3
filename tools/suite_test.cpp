#include "tools/suite_test.h"

#include <cstddef>

namespace {

// The expected moves begin this far after the start of the operation ("bm ").
constexpr size_t MOVES_OFFSET = 3;

// A tag value stands between the tag's prefix and two closing characters,
// the quote and the bracket.
constexpr size_t TAG_CLOSING_LENGTH = 2;
constexpr const char* NAME_TAG = "[White \"";
constexpr const char* MOVES_TAG = "[Black \"";
constexpr const char* POSITION_TAG = "[FEN \"";

std::string withoutLineEnd(const std::string& line) {
  size_t end = line.find('\n');
  return end == std::string::npos ? line : line.substr(0, end);
}

// The value of a tag line starting with `prefix`: the text after the prefix
// without the closing quote and bracket. False for lines of another tag and
// for lines too short to hold a value.
bool tagValue(const std::string& line, const std::string& prefix, std::string& value) {
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  std::string text = withoutLineEnd(line);
  if (text.size() < prefix.size() + TAG_CLOSING_LENGTH) return false;
  value = text.substr(prefix.size(), text.size() - prefix.size() - TAG_CLOSING_LENGTH);
  return true;
}

}  // namespace

EpdLine readEpdLine(const std::string& line, SuiteTest& test) {
  if (!line.empty() && line[0] == '#') return EpdLine::COMMENT;
  std::string text = withoutLineEnd(line);
  size_t operation = text.find("bm");
  test.avoid = operation == std::string::npos;
  if (test.avoid) operation = text.find("am");
  if (operation == std::string::npos) return EpdLine::NO_OPERATION;
  size_t moves = operation + MOVES_OFFSET;
  size_t semicolon = moves <= text.size() ? text.find(';', moves) : std::string::npos;
  if (semicolon == std::string::npos) return EpdLine::NO_SEMICOLON;
  test.position = text.substr(0, operation);
  test.movesText = text.substr(moves, semicolon - moves);
  std::string rest = text.substr(semicolon + 1);
  test.name = rest.empty() ? rest : rest.substr(0, rest.size() - 1);
  return EpdLine::TEST;
}

bool TagReader::read(const std::string& line, SuiteTest& test) {
  std::string value;
  if (tagValue(line, NAME_TAG, value)) {
    name_ = value;
  } else if (tagValue(line, MOVES_TAG, value)) {
    moves_ = value;
  } else if (tagValue(line, POSITION_TAG, value)) {
    test = SuiteTest{name_, value, moves_, false};
    return true;
  }
  return false;
}
