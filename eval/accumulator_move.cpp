#include "eval/accumulator_move.h"

namespace {

// A castling is recognised from the king's piece code, origin and target.
struct CastlingRook {
  int king;
  Square kingFrom;
  Square kingTo;
  int rook;
  Square rookFrom;
  Square rookTo;
};

constexpr CastlingRook CASTLING_ROOKS[4] = {
    {WHITE_KING, 32, 48, WHITE_ROOK, 56, 40},  // e1-g1, h1-f1
    {WHITE_KING, 32, 16, WHITE_ROOK, 0, 24},   // e1-c1, a1-d1
    {BLACK_KING, 39, 55, BLACK_ROOK, 63, 47},  // e8-g8, h8-f8
    {BLACK_KING, 39, 23, BLACK_ROOK, 7, 31},   // e8-c8, a8-d8
};

}  // namespace

void applyMoveToAccumulator(const NnueNetwork& network, const Accumulator& parent, Accumulator& child, Move move,
                            int movedPiece, int capturedPiece, Square captureSquare) {
  Square from = moveFrom(move);
  Square to = moveTo(move);
  network.update(parent, child, movedPiece, from, to, capturedPiece, captureSquare, movePromotion(move));
  for (const CastlingRook& castling : CASTLING_ROOKS) {
    if (movedPiece == castling.king && from == castling.kingFrom && to == castling.kingTo) {
      network.update(child, child, castling.rook, castling.rookFrom, castling.rookTo, EMPTY, castling.rookFrom, EMPTY);
    }
  }
}
