/*
 * Each test-tool command ignores its engine and arguments and only writes a not-available line,
 * ended by "\r\n", to standard error.
 */
#include "protocol/console_tools.h"

#include <cstdio>

void runBenchmarkCommand(Engine&) { std::fputs("tests: not available in this build\r\n", stderr); }

void runEvaluationTestCommand(Engine&, const std::string&) {
  std::fputs("evaltest: not available in this build\r\n", stderr);
}

void runSolveCommand(Engine&, const std::string&, int, bool) {
  std::fputs("solve: not available in this build\r\n", stderr);
}
