#pragma once

#include "search/engine.h"

// The start of every search: clears the lines, killers, principal-variation
// moves and counters of all plies, rebuilds the root accumulator and phase,
// advances the table's generation (not in analysis) and ages the history.
void startSearch(Engine& engine);

// Sets up ply 0 for one pass over the root moves at `depth` plies with the
// window (alpha, beta): evaluates the root, saves the board, generates the
// root moves and sorts them by the root ordering.
void prepareRootPly(Engine& engine, int depth, int alpha, int beta);
