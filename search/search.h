#pragma once

#include "search/search_ply.h"

// The recursive alpha-beta search below the root at `ply` (1..MAX_PLY-1):
// a fail-hard principal-variation search with the transposition table,
// tablebase probes, static and null-move pruning, fractional extensions, late
// move reductions and the quiescence search at the horizon. depth in 1/64
// ply. Returns ABORT_SCORE when the search must stop; nothing is stored on
// that path.
int search(SearchPly& ply, int alpha, int beta, int depth);
