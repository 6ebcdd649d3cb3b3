#pragma once

#include "board/board.h"
#include "eval/nnue_network.h"
#include "search/search_ply.h"

// The engine's search state: the root position, one network accumulator per
// ply (slot 0 is built from the root at the start of a search, slot p + 1 from
// slot p after each move) and the search stack.
struct Engine {
  Board* rootBoard;
  Accumulator accumulators[MAX_PLY];
  SearchPly plies[MAX_PLY];

  // Links every ply record to this engine and to the root Board.
  explicit Engine(Board* root);
};
