/*
 * Console output with one status line: update replaces it, print writes a permanent line above it
 * and then redraws it, and finish ends it before later output.
 */
#include "match/progress_line.h"

namespace {

// Carriage return and erase to the end of the line.
constexpr const char* REWRITE = "\r\033[K";

}  // namespace

void ProgressLine::update(const std::string& status) {
  if (inPlace_) {
    std::fprintf(out_, "%s%s", REWRITE, status.c_str());
    status_ = status;
  } else {
    std::fprintf(out_, "%s\n", status.c_str());
  }
  std::fflush(out_);
}

void ProgressLine::print(const std::string& line) {
  if (inPlace_) {
    std::fprintf(out_, "%s%s\n%s", REWRITE, line.c_str(), status_.c_str());
  } else {
    std::fprintf(out_, "%s\n", line.c_str());
  }
  std::fflush(out_);
}

void ProgressLine::finish() {
  // Without a drawn status the cursor is already at the start of a line, so no blank line is
  // added.
  if (inPlace_ && !status_.empty()) std::fprintf(out_, "\n");
  status_.clear();
  std::fflush(out_);
}
