/*
 * Turns the command line into a start mode and runs start-up in a fixed order: parameters, board
 * tables, the network, the front end, then tablebases, hash table and books, and finally the
 * protocol loop or the profiling run.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/front_end.h"
#include "board/board.h"
#include "book/book.h"
#include "config/ini_file.h"
#include "config/params.h"
#include "eval/nnue_network.h"
#include "search/engine.h"
#include "search/tablebases.h"
#include "search/transposition_table.h"
#include "tools/profile_run.h"

StartMode startModeFromArguments(int argc, const char* const* argv) {
  // Any argument count other than exactly one, including none, falls back to UCI.
  if (argc != 2) return StartMode::UCI;
  if (std::strcmp(argv[1], "-xboard") == 0) return StartMode::XBOARD;
  if (std::strcmp(argv[1], "-profile") == 0) return StartMode::PROFILE;
  return StartMode::UCI;
}

namespace {

constexpr int EXIT_NO_NETWORK_PATH = 10;

}  // namespace

void attachTablebases(Engine& engine) {
  // A positive result from initTablebases counts as tables found; the cache size is only set in
  // that case.
  bool found = initTablebases(params::egtb_path) > 0;
  engine.useTablebases = found;
  if (found) setTablebaseCache(params::NalimovCache);
}

void prepareTablesAndBooks(Engine& engine) {
  transpositionTable.resizeForHash(params::Hash);
  engine.books->main.load(MAIN_BOOK_FILE);
  engine.books->learn.load(LEARN_BOOK_FILE);
}

int runProgram(int argc, const char* const* argv) {
  loadParameters();
  initBoardTables();
  // An empty nnue_path ends start-up with exit status 10 before any network load or front end is
  // made.
  if (params::nnue_path[0] == '\0') {
    std::fputs("nnue_path ist nicht gesetzt (orvane.ini) \u2014 ohne Netz gibt es keine Bewertung.\r\n", stderr);
    return EXIT_NO_NETWORK_PATH;
  }
  nnueNetwork.load(params::nnue_path);
  StartMode mode = startModeFromArguments(argc, argv);
  std::unique_ptr<Protocol> frontEnd = createFrontEnd(mode);
  Engine& engine = *frontEnd->engine;
  // The profiling run never loads tablebases and returns runProfile's status instead of entering
  // the protocol loop.
  if (mode == StartMode::PROFILE) {
    engine.useTablebases = false;
    prepareTablesAndBooks(engine);
    return runProfile(*frontEnd);
  }
  attachTablebases(engine);
  prepareTablesAndBooks(engine);
  frontEnd->run();
  return 0;
}
