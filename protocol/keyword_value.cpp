/*
 * Reads commands made of keywords and values: splitting at the first space, taking a keyword's
 * value as the space-free word after it, and converting values to 64-bit numbers or numbers
 * saturated to int32.
 */
#include "protocol/keyword_value.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

CommandParts splitCommand(const std::string& line) {
  size_t space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}

std::string keywordValue(const std::string& text, const std::string& keyword) {
  size_t found = text.find(keyword);
  if (found == std::string::npos) return "";
  // The +1 steps over the single character after the keyword, so in "movetime 500" the value
  // starts at '5'.
  size_t start = found + keyword.size() + 1;
  // A keyword at the very end of the text gives start = size + 1, which substr would refuse; start
  // == size still yields an empty value.
  if (start > text.size()) return "";
  size_t end = text.find(' ', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int64_t leadingNumber(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

int64_t numberValue(const std::string& text, const std::string& keyword) {
  std::string value = keywordValue(text, keyword);
  // An empty value gives NO_NUMBER, while a value without digits, such as "abc", gives 0.
  return value.empty() ? NO_NUMBER : leadingNumber(value);
}

int32_t saturatedToInt32(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t leadingInt32(const std::string& text) { return saturatedToInt32(leadingNumber(text)); }
