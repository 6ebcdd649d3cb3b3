#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "board/board.h"
#include "board/game_history.h"
#include "eval/nnue_network.h"
#include "search/search_ply.h"
#include "search/time_controller.h"

// Depth limit of a search in plies unless a front end sets another.
constexpr int32_t DEFAULT_MAX_DEPTH = 59;

// The engine's search state: the root position and its game history, one
// network accumulator per ply (slot 0 is built from the root at the start of
// a search, slot p + 1 from slot p after each move) and the search stack.
// Every SearchPly points at this engine, its root Board and its history, and
// is linked to its neighbours.
struct Engine {
  std::unique_ptr<Board> rootBoard;
  TimeController* timeController = nullptr;  // the current policy, owned by the front end
  int32_t iterationDepth = 0;                // depth of the running iteration, plies
  int32_t maxDepth = DEFAULT_MAX_DEPTH;      // last iteration depth, plies
  int32_t selDepth = 0;                      // highest ply entered by the main search
  uint64_t nodeEntries = 0;                  // main-search node entries; every 64th polls the clock
  std::unique_ptr<GameHistory> history;
  SearchPly plies[MAX_PLY];
  Accumulator accumulators[MAX_PLY];
  bool useTablebases = false;  // tablebases are probed
  bool analysis = false;       // the table's generation is not advanced
  // Set by the command thread to end the running search; read every 64 nodes.
  std::atomic<bool> stopFlag{false};

  // Sets up the start position with an empty history and links the plies.
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};
