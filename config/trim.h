#pragma once

#include <cstring>

// Cuts every trailing character of `text` that occurs in `characters`.
inline void trimTrailing(char* text, const char* characters) {
  size_t length = std::strlen(text);
  while (length > 0 && std::strchr(characters, text[length - 1]) != nullptr) --length;
  text[length] = '\0';
}
