#pragma once

#include <cstdint>

#include "search/engine.h"

struct RootResult {
  Move best;
  int score;
  uint64_t nodes;  // moves made at every ply, summed
};

// Searches the engine's root position by iterative deepening to `depth`
// plies on the calling thread, as a move decision does after its book and
// game-end steps. The engine needs a protocol and a time controller.
RootResult searchToDepth(Engine& engine, int depth);

// Searches the position on the root Board as the child of the root (ply 1),
// as if the root had played into it by a quiet move, after a search start.
int searchBelowRoot(Engine& engine, int alpha, int beta, int depth);
