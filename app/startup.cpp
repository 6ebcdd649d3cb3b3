#include "app/startup.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/front_end.h"
#include "board/board.h"
#include "board/perft.h"
#include "config/ini_file.h"
#include "config/params.h"
#include "eval/nnue_network.h"

StartMode startModeFromArguments(int argc, const char* const* argv) {
  if (argc != 2) return StartMode::UCI;
  if (std::strcmp(argv[1], "-xboard") == 0) return StartMode::XBOARD;
  if (std::strcmp(argv[1], "-profile") == 0) return StartMode::PROFILE;
  return StartMode::UCI;
}

namespace {

constexpr int EXIT_NO_NETWORK_PATH = 10;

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
  loadParameters();
  initBoardTables();
  if (params::nnue_path[0] == '\0') {
    std::fputs("nnue_path ist nicht gesetzt (orvane.ini) \u2014 ohne Netz gibt es keine Bewertung.\r\n", stderr);
    return EXIT_NO_NETWORK_PATH;
  }
  nnueNetwork.load(params::nnue_path);
  if (startModeFromArguments(argc, argv) == StartMode::PROFILE) {
    runBuiltInPerftChecks();
    return 0;
  }
  if (std::unique_ptr<Protocol> frontEnd = createFrontEnd(startModeFromArguments(argc, argv))) {
    frontEnd->run();
    return 0;
  }
  return runInputLoop();
}
