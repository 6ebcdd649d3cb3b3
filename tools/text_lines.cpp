/*
 * Reads one line with fgetc, keeping its line feed.
 */
#include "tools/text_lines.h"

bool readTextLine(std::FILE* file, std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    line += char(c);
    if (c == '\n') break;
  }
  return !line.empty();
}
