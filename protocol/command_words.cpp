/*
 * Splits an input line at its first space into command word and rest, and reads a leading decimal
 * number clamped to the int32 range.
 */
#include "protocol/command_words.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

CommandWords splitCommand(const std::string& line) {
  size_t space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}

int32_t leadingNumber(const std::string& text) {
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  // strtoll saturates at the 64-bit ends, and the clamp then narrows, so "5000000000" gives
  // 2147483647.
  value = std::clamp<long long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return int32_t(value);
}
