#pragma once

#include <string>
#include <vector>

// What one run of a program printed and how it ended.
struct ProgramResult {
  int exitStatus = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `arguments` in the working directory `directory`,
// feeding `input` on standard input and closing it, and waits for it to end.
ProgramResult runProgramIn(const std::string& directory, const std::string& program,
                           const std::vector<std::string>& arguments, const std::string& input = "");

// The two built engine programs.
constexpr const char* AVX2_PROGRAM = ORVANE_AVX2_PROGRAM;
constexpr const char* GENERIC_PROGRAM = ORVANE_GENERIC_PROGRAM;
