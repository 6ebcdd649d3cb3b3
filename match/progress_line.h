#pragma once

#include <cstdio>
#include <string>

// The match's console output. On a terminal the status line stays at the
// bottom and is rewritten in place ("\r" and erase to the end of the line),
// with finished-game lines printed above it; elsewhere (a file, a pipe)
// every status and every game line is a plain line of its own.
class ProgressLine {
 public:
  ProgressLine(std::FILE* out, bool inPlace) : out_(out), inPlace_(inPlace) {}

  // Replaces the status line.
  void update(const std::string& status);
  // Prints a permanent line above the status line.
  void print(const std::string& line);
  // Ends the status line before the closing report.
  void finish();

 private:
  std::FILE* out_;
  bool inPlace_;
  std::string status_;  // the status line shown on a terminal, empty before the first
};
