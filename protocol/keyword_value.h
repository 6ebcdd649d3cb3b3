#pragma once

#include <cstdint>
#include <string>

// A command line split at its first space: the command word before it and
// the rest after it. A line without a space is all command word.
struct CommandParts {
  std::string word;
  std::string rest;
};

CommandParts splitCommand(const std::string& line);

// The value of `keyword` inside `text`: the characters from one past the end
// of the keyword's first occurrence (found as a plain substring anywhere) up
// to the next space or the end. Empty when the keyword does not occur or the
// value would start past the end. Values never contain spaces.
std::string keywordValue(const std::string& text, const std::string& keyword);

// Returned for a number whose keyword does not occur or whose value is empty.
constexpr int64_t NO_NUMBER = -1;

// Leading-number conversion in 64 bits: the decimal digits after an optional
// sign, up to the first other character; 0 without digits; values beyond the
// 64-bit range saturate.
int64_t leadingNumber(const std::string& text);
// The keyword's value as a leading number, or NO_NUMBER.
int64_t numberValue(const std::string& text, const std::string& keyword);
// A 64-bit value brought into the int32 range, saturating at its ends.
int32_t saturatedToInt32(int64_t value);
// Leading-number conversion saturated to the int32 range.
int32_t leadingInt32(const std::string& text);
