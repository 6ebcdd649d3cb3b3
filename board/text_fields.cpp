/*
 * Normalises FEN text into fields joined by single spaces, and splits text at single spaces.
 */
#include "board/text_fields.h"

namespace {

constexpr size_t MAX_FEN_LENGTH = 99;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';'; }

}  // namespace

std::string normaliseFenText(const std::string& text) {
  std::string result;
  size_t i = 0;
  for (int field = 0; field < 6; field++) {
    while (i < text.size() && isSeparator(text[i])) i++;
    // Stops at the end of the text, so fewer than six fields are kept as found, and text made only
    // of separators gives an empty string.
    if (i == text.size()) break;
    size_t start = i;
    while (i < text.size() && !isSeparator(text[i])) i++;
    if (!result.empty()) result += ' ';
    result.append(text, start, i - start);
  }
  if (result.size() > MAX_FEN_LENGTH) result.resize(MAX_FEN_LENGTH);
  return result;
}

std::vector<std::string> splitAtSpaces(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Comparing with <= lets a trailing space, or an empty text, yield a final empty field; "" gives
  // one empty field.
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}
