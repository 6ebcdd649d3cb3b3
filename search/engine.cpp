#include "search/engine.h"

#include <cstring>

#include "search/history_table.h"

Engine::Engine() : rootBoard(std::make_unique<Board>()) {
  history = std::make_unique<GameHistory>(rootBoard.get());
  std::memset(static_cast<void*>(accumulators), 0, sizeof accumulators);
  for (int p = 0; p < MAX_PLY; p++) {
    SearchPly& ply = plies[p];
    ply = SearchPly{};
    ply.engine = this;
    ply.gameHistory = history.get();
    ply.board = rootBoard.get();
    ply.prev = p > 0 ? &plies[p - 1] : nullptr;
    ply.next = p + 1 < MAX_PLY ? &plies[p + 1] : nullptr;
    ply.ply = p;
    ply.movedPiece = EMPTY;
    ply.capturedPiece = EMPTY;
  }
  historyTable.clear();
}
