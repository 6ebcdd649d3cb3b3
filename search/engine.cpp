#include "search/engine.h"

#include <cstring>

Engine::Engine(Board* root) : rootBoard(root) {
  std::memset(static_cast<void*>(accumulators), 0, sizeof accumulators);
  for (int p = 0; p < MAX_PLY; p++) {
    plies[p] = SearchPly{};
    plies[p].engine = this;
    plies[p].board = root;
    plies[p].ply = p;
    plies[p].capturedPiece = EMPTY;
  }
}
