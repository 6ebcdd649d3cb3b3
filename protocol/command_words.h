#pragma once

#include <cstdint>
#include <string>

// An input line split at its first space: the command word before it and the
// rest after it (without the space). A line without a space is all command
// word with an empty rest.
struct CommandWords {
  std::string word;
  std::string rest;
};

CommandWords splitCommand(const std::string& line);

// Leading-number conversion: leading white space is skipped, then an
// optional sign and the decimal digits up to the first other character are
// read; 0 when there are no digits. Values beyond the int32 range are
// clamped to it.
int32_t leadingNumber(const std::string& text);
