/*
 * Detects dead-draw material by counting pieces of each kind and, for bishops only, checking their
 * square colours through the board's piece lists.
 */
#include "match/insufficient_material.h"

namespace {

constexpr int HEAVY_OR_PAWN[] = {WHITE_PAWN, BLACK_PAWN, WHITE_ROOK, BLACK_ROOK, WHITE_QUEEN, BLACK_QUEEN};
constexpr int MAX_LONE_MINORS = 1;

// Light and dark squares alternate, so the parity of file plus rank separates them.
int squareColour(Square s) { return (fileOf(s) + rankOf(s)) & 1; }

// All bishops stand on squares of the same colour.
bool bishopsOnOneColour(const Board& board) {
  int seen[2] = {0, 0};
  for (int piece : {WHITE_BISHOP, BLACK_BISHOP})
    for (int i = 0; i < board.countOf(piece); i++) seen[squareColour(board.pieceList[piece].square[i])] = 1;
  return seen[0] + seen[1] <= 1;
}

}  // namespace

bool hasInsufficientMaterial(const Board& board) {
  for (int piece : HEAVY_OR_PAWN)
    if (board.countOf(piece) != 0) return false;
  int knights = board.countOf(WHITE_KNIGHT) + board.countOf(BLACK_KNIGHT);
  int bishops = board.countOf(WHITE_BISHOP) + board.countOf(BLACK_BISHOP);
  // At most one minor piece in total, such as K+N vs K or K+B vs K.
  if (knights + bishops <= MAX_LONE_MINORS) return true;
  // Any knight next to another minor piece is left to play on; with bishops only, all on one
  // colour (e.g. K+B vs K+B on same-coloured squares), it is a draw.
  return knights == 0 && bishopsOnOneColour(board);
}
