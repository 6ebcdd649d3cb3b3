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

// The pin of the piece on `from` against its king on `king`: the relation
// SquareRelation[king][from] when an enemy slider stands behind `from` on that
// line with nothing between king and `from`, else 0. Inline: the generators
// ask it for every piece.
inline uint8_t pinRelation(const Board& board, Square king, Square from) {
  AttackWord enemyWord = board.attacks.word[from][board.sideToMove() ^ 1];
  if ((enemyWord & SLIDER_MASK) == 0) return 0;
  uint8_t r = SquareRelation[king][from];
  if (relationKind(r) != RELATION_LINE) return 0;
  if (sliderField(enemyWord, relationDirection(r)) == 0) return 0;
  return emptyBetween(board, king, relationDirection(r), relationDistance(r)) ? r : 0;
}

// A pinned piece may move only along its pin line (toward the king or the
// pinning slider, or capturing it).
inline bool leavesPinLine(uint8_t pin, Square from, Square to) {
  return pin != 0 && ((pin ^ SquareRelation[from][to]) & 0xF) != 0;
}

// True when moving the piece on `from` to `to` would expose its own king on
// `king` to a slider standing behind `from` on the line king-from.
inline bool isPinnedMove(const Board& board, Square king, Square from, Square to) {
  return leavesPinLine(pinRelation(board, king, from), from, to);
}

// Appends a pawn move; from the pawn's seventh rank it expands into the
// promotions to queen, knight, rook and bishop, in that order.
inline void appendPawnMove(MoveList& list, int colour, Square from, Square to) {
  if (rankOf(from) == (colour == WHITE ? 6 : 1)) {
    for (int promotion : {WHITE_QUEEN, WHITE_KNIGHT, WHITE_ROOK, WHITE_BISHOP})
      list.add(makeMoveWord(from, to, promotion));
  } else {
    list.add(makeMoveWord(from, to));
  }
}

// Appends a pawn move of the side to move unless the pawn is pinned.
inline void addPawnMove(const Board& board, MoveList& list, Square from, Square to) {
  int colour = board.sideToMove();
  if (!isPinnedMove(board, board.kingSquare(colour), from, to)) appendPawnMove(list, colour, from, to);
}

// Appends the en-passant capture of the pawn on `from` when it is possible and
// uncovers no check on the own king.
void addEnPassant(const Board& board, MoveList& list, Square from);

// All legal non-king moves of the side to move onto `target`.
void generateMovesTo(const Board& board, MoveList& list, Square target);
