#pragma once

#include <cstdint>

#include "search/engine.h"

struct RootResult {
  Move best;
  int score;
  uint64_t nodes;  // moves made at every ply, summed
};

// Searches the engine's root position by iterative deepening from depth 1 to
// `depth` plies with the full window at each iteration: the search start and
// ply 0 are prepared as the root search does, every root move after the
// first gets a null window and a re-search when it raises alpha, and each
// iteration hands its line to the next as the principal variation.
RootResult searchToDepth(Engine& engine, int depth);

// Searches the position on the root Board as the child of the root (ply 1),
// as if the root had played into it by a quiet move, after a search start.
int searchBelowRoot(Engine& engine, int alpha, int beta, int depth);
