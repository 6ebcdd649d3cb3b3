#pragma once

#include "search/engine.h"

// The start of every search: clears the lines, killers, principal-variation
// moves and counters of all plies, rebuilds the root accumulator and phase,
// advances the table's generation (not in analysis) and ages the history.
void startSearch(Engine& engine);

// Sets up ply 0 for one pass over the root moves at `depth` plies with the
// window (alpha, beta): evaluates the root and saves the board. The move
// list is left as it is.
void setUpRootPly(Engine& engine, int depth, int alpha, int beta);

// Generates the root moves into ply 0's list and gives them the root
// ordering scores.
void generateRootMoves(Engine& engine);

// setUpRootPly, then the root moves generated and sorted by the root
// ordering, best first.
void prepareRootPly(Engine& engine, int depth, int alpha, int beta);
