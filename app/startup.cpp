#include "app/startup.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/perft.h"
#include "book/book.h"
#include "config/ini_file.h"
#include "config/params.h"
#include "eval/nnue_network.h"
#include "protocol/uci_gui.h"
#include "search/engine.h"
#include "search/tablebases.h"
#include "search/transposition_table.h"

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

// The front end of a protocol mode with its engine, whose search thread is
// idle on return; null while the mode has no front end of its own.
std::unique_ptr<Protocol> createFrontEnd(StartMode mode) {
  switch (mode) {
    case StartMode::UCI: return std::make_unique<UciGUI>();
    default: return nullptr;
  }
}

// Tablebases from egtb_path: with tables found the engine probes them
// through a cache of NalimovCache megabytes.
void attachTablebases(Engine& engine) {
  bool found = initTablebases(params::egtb_path) > 0;
  engine.useTablebases = found;
  if (found) setTablebaseCache(params::NalimovCache);
}

}  // namespace

void prepareEngine(Engine& engine) {
  attachTablebases(engine);
  transpositionTable.resizeForHash(params::Hash);
  engine.books->main.load(MAIN_BOOK_FILE);
  engine.books->learn.load(LEARN_BOOK_FILE);
}

int runProgram(int argc, const char* const* argv) {
  loadParameters();
  initBoardTables();
  if (params::nnue_path[0] == '\0') {
    std::fputs("nnue_path ist nicht gesetzt (orvane.ini) \u2014 ohne Netz gibt es keine Bewertung.\r\n", stderr);
    return EXIT_NO_NETWORK_PATH;
  }
  nnueNetwork.load(params::nnue_path);
  StartMode mode = startModeFromArguments(argc, argv);
  if (mode == StartMode::PROFILE) {
    runBuiltInPerftChecks();
    return 0;
  }
  std::unique_ptr<Protocol> frontEnd = createFrontEnd(mode);
  if (!frontEnd) return runInputLoop();
  prepareEngine(*frontEnd->engine);
  frontEnd->run();
  return 0;
}
