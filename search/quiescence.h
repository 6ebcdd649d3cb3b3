#pragma once

#include "search/search_ply.h"

// Resolves captures (all evasions when in check) below the horizon so that
// the static evaluation is trusted only in quiet positions. depth <= 0, in
// 1/64 ply; each level passes depth - 64. Returns the best of alpha, the
// static evaluation and the searched moves; the early exits return the static
// evaluation itself (possibly outside the window), a cutoff returns the
// cutoff value and a mated side its mate score. Neither probes nor stores the
// transposition table, nor polls the clock.
int quiescence(SearchPly& ply, int alpha, int beta, int depth);
