#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "search/search_ply.h"

// The outcome of one test of a suite.
struct TestResult {
  std::string name;
  bool solved;
  int32_t seconds;           // to the solution, or the time limit when unsolved
  int64_t solutionMs;        // to the solution, or the time limit when unsolved
  uint64_t nodesToSolution;  // 0 when unsolved
  int32_t depth;             // iteration of the solution, -1 when unsolved
  int32_t score;             // the engine's score after the search
};

// The table of a test-suite run: the tests in file order with the search
// counters of their searches summed, printed at the end of the run.
class SuiteSummary {
 public:
  static constexpr size_t MAX_TESTS = 4000;

  SuiteSummary() { results_.reserve(MAX_TESTS); }

  // Adds a test with the counters of its search; false (nothing added) once
  // MAX_TESTS tests are held.
  bool add(const TestResult& result, const SearchCounters& counters);
  // Writes the table, the solved count, the unsolved names and the search
  // statistics; `runSeconds` is the wall-clock time of the whole run.
  void print(std::FILE* out, double runSeconds) const;

 private:
  void printTable(std::FILE* out) const;
  void printStatistics(std::FILE* out, double runSeconds) const;

  std::vector<TestResult> results_;
  std::string unsolvedNames_;  // each followed by ", "
  int32_t solved_ = 0;
  uint64_t nodesToSolution_ = 0;
  int64_t solutionMs_ = 0;
  SearchCounters sums_{};
};
