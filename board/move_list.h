#pragma once

#include <cstdint>

#include "board/types.h"

constexpr int MAX_MOVES = 300;

// A list of moves with their ordering scores (score i belongs to move i).
// Generators append at moves[count]; the caller clears count first. A legal
// position has at most 218 moves, and the positions a Board accepts stay
// within that bound.
struct MoveList {
  int32_t moves[MAX_MOVES];
  int32_t scores[MAX_MOVES];
  int32_t pick;             // index of the next move to select; moves before it have been taken
  int32_t heuristicScored;  // the main search has given every move its full heuristic score
  int32_t count;

  void add(Move m) { moves[count++] = m; }
};
