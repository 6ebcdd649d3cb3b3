#pragma once

#include "board/board.h"
#include "board/geometry.h"
#include "board/move_list.h"

// Building blocks shared by the generators.

// True when every square strictly between `from` and the square `distance`
// steps away in `direction` is empty.
inline bool emptyBetween(const Board& board, Square from, int direction, int distance) {
  for (int k = 1; k < distance; k++)
    if (board.squares[RaySquares[from][direction][k]] != EMPTY) return false;
  return true;
}

// True when moving the piece on `from` to `to` would expose its own king on
// `king` to a slider standing behind `from` on the line king-from. Inline:
// the generators ask it for every move.
inline bool isPinnedMove(const Board& board, Square king, Square from, Square to) {
  AttackWord enemyWord = board.attacks.word[from][board.sideToMove() ^ 1];
  if ((enemyWord & SLIDER_MASK) == 0) return false;
  uint8_t r = SquareRelation[king][from];
  if (relationKind(r) != RELATION_LINE) return false;
  if (((r ^ SquareRelation[from][to]) & 0xF) == 0) return false;
  if (sliderField(enemyWord, relationDirection(r)) == 0) return false;
  return emptyBetween(board, king, relationDirection(r), relationDistance(r));
}

// Appends a pawn move unless the pawn is pinned; from the seventh rank it
// expands into the promotions to queen, knight, rook and bishop.
void addPawnMove(const Board& board, MoveList& list, Square from, Square to);

// Appends the en-passant capture of the pawn on `from` when it is possible and
// uncovers no check on the own king.
void addEnPassant(const Board& board, MoveList& list, Square from);

// All legal non-king moves of the side to move onto `target`.
void generateMovesTo(const Board& board, MoveList& list, Square target);
