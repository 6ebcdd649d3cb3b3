#pragma once

#include "search/search_ply.h"

enum class NullMoveResult {
  NO_CUTOFF,  // not tried, or the opponent's reply held beta; the node goes on
  CUTOFF,     // passing still holds beta: the node fails high with beta
  ABORTED,    // the search must stop
};

// Step 15 of a main-search node whose board has been saved: lets the opponent
// move twice, at reduced depth, and fails high when even that cannot reach
// beta. Skipped in check, after a null move, at shallow depth and, as a guard
// against zugzwang, for a side with few pieces and few moves (the guard leaves
// the generated moves in ply.moves). A mate found against the pass sets
// MATE_THREAT_FLAG and extends the node.
NullMoveResult tryNullMove(SearchPly& ply, int beta);
