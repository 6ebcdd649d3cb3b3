#include "app/startup.h"

#include <cstring>
#include <iostream>
#include <string>

#include "board/board.h"
#include "board/perft.h"

StartMode startModeFromArguments(int argc, const char* const* argv) {
  if (argc != 2) return StartMode::UCI;
  if (std::strcmp(argv[1], "-xboard") == 0) return StartMode::XBOARD;
  if (std::strcmp(argv[1], "-profile") == 0) return StartMode::PROFILE;
  return StartMode::UCI;
}

namespace {

void runBuiltInPerftChecks() {
  Board board;
  for (const PerftCase& check : BUILT_IN_PERFT_CHECKS) perftCheck(board, check.fen, check.depth, check.expected);
}

// Reads commands until "quit" (status 0) or the end of input (status 1).
int runInputLoop() {
  std::string line;
  while (std::getline(std::cin, line))
    if (line == "quit") return 0;
  return 1;
}

}  // namespace

int runProgram(int argc, const char* const* argv) {
  initBoardTables();
  StartMode mode = startModeFromArguments(argc, argv);
  if (mode == StartMode::PROFILE) {
    runBuiltInPerftChecks();
    return 0;
  }
  return runInputLoop();
}
