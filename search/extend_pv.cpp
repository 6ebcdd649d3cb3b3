/*
 * Replays ply 0's line on the root Board, noting each position's hash, then keeps appending the
 * transposition table's legal best move from the end position; the Board is restored from a copy
 * afterwards.
 */
#include "search/extend_pv.h"

#include <algorithm>

#include "board/make_move.h"
#include "board/movegen.h"
#include "search/transposition_table.h"

namespace {

bool seenBefore(const uint64_t* hashes, int count, uint64_t hash) {
  return std::find(hashes, hashes + count, hash) != hashes + count;
}

}  // namespace

void extendPv(Engine& engine) {
  Board& board = *engine.rootBoard;
  SearchPly& root = engine.plies[0];
  Board saved = board;
  uint64_t hashes[2 * MAX_PV_LENGTH];
  int played = 0;
  for (int i = 0; i < root.pvLength; i++) {
    hashes[played++] = board.hash;
    makeMove(board, board.squares[moveFrom(root.pv[i])], root.pv[i]);
  }
  while (root.pvLength < MAX_PV_LENGTH && played < MAX_PV_LENGTH) {
    Move move = transpositionTable.bestMove(board.hash);
    if (move == NO_MOVE || !isLegalMove(board, move)) break;
    hashes[played++] = board.hash;
    makeMove(board, board.squares[moveFrom(move)], move);
    root.pv[root.pvLength++] = move;
    root.terminal = false;
    // The new position is checked against every earlier one, the line's own included, so a cycle
    // ends the walk with its closing move kept.
    if (seenBefore(hashes, played, board.hash)) break;
  }
  board = saved;
}
