#include "config/ini_file.h"

#include <cstdio>
#include <cstring>

#include "config/param_registry.h"
#include "config/params.h"
#include "config/trim.h"

namespace {

constexpr int MIN_LINE_LENGTH = 3;

// Comments start with '#'; lines starting with white space, a control
// character or a byte above 127 (negative as a signed char) are skipped too.
bool isSkipped(const char* line) {
  return std::strlen(line) < MIN_LINE_LENGTH || line[0] == '#' || static_cast<signed char>(line[0]) <= ' ';
}

// Applies one name=value line. An unknown name is reported in full as it
// stands in the piece read, so it is at most INI_PIECE_LENGTH - 1 characters
// long; no name of 80 or more characters is ever known.
void applyLine(char* line) {
  trimTrailing(line, "\r\n");
  if (isSkipped(line)) return;
  char* separator = std::strchr(line, '=');
  if (separator == nullptr) return;
  *separator = '\0';
  const char* name = line;
  const char* value = separator + 1;
  if (ParamRef* param = findParam(name)) {
    param->set(value);
  } else if (!setPathParameter(name, value)) {
    std::fprintf(stderr, "Unknown parameter: %s\r\n", name);
  }
}

}  // namespace

void loadParameters() { loadParameters(INI_FILE_NAME); }

void loadParameters(const char* iniPath) {
  registerParameters();
  FILE* file = std::fopen(iniPath, "r");
  if (file == nullptr) {
    std::fputs("Unable to load orvane.ini ! Using defaults !\r\n", stderr);
    return;
  }
  char line[INI_PIECE_LENGTH + 1];
  while (std::fgets(line, sizeof line, file) != nullptr) applyLine(line);
  std::fclose(file);
}
