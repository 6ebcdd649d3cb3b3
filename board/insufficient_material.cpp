/*
 * Decides dead draws from piece counts and, when only bishops remain, from the colours of the
 * squares they stand on.
 */
#include "board/insufficient_material.h"

namespace {

constexpr int MAX_MINORS_FOR_DRAW = 1;

int countBoth(const Board& board, int whitePiece) { return board.countOf(whitePiece) + board.countOf(whitePiece + 1); }

int squareColour(Square s) { return (fileOf(s) + rankOf(s)) & 1; }

// Every bishop on the board stands on squares of one colour.
bool bishopsShareOneColour(const Board& board) {
  int colours[2] = {0, 0};
  for (int piece : {WHITE_BISHOP, BLACK_BISHOP}) {
    const PieceList& list = board.pieceList[piece];
    for (int i = 0; i < list.count; i++) colours[squareColour(list.square[i])]++;
  }
  // With no bishops at all both counts are 0 and this is true.
  return colours[0] == 0 || colours[1] == 0;
}

}  // namespace

bool hasInsufficientMaterial(const Board& board) {
  if (countBoth(board, WHITE_PAWN) + countBoth(board, WHITE_ROOK) + countBoth(board, WHITE_QUEEN) != 0) return false;
  int knights = countBoth(board, WHITE_KNIGHT);
  int bishops = countBoth(board, WHITE_BISHOP);
  // One knight or one bishop alone gives 1, a draw; two bishops on light squares fall through to
  // the colour test.
  if (knights + bishops <= MAX_MINORS_FOR_DRAW) return true;
  return knights == 0 && bishopsShareOneColour(board);
}
