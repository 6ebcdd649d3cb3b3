#pragma once

#include "board/make_move.h"
#include "board/movegen.h"

// Calls visit(move, key) for every legal move of the position on `root`, in
// generation order, while `root` holds the position after the move and `key`
// is its hash; `root` is restored after each move.
template <class Visit>
void forEachChildPosition(Board& root, Visit visit) {
  MoveList moves;
  moves.count = 0;
  generateMoves(root, moves);
  const Board saved = root;
  for (int i = 0; i < moves.count; i++) {
    Move move = moves.moves[i];
    makeMove(root, root.squares[moveFrom(move)], move);
    visit(move, root.hash);
    root = saved;
  }
}
