/*
 * Copies the stream buffer in binary mode, so no line-end translation changes the bytes.
 */
#include "support/file_contents.h"

#include <fstream>
#include <sstream>

std::string readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}
