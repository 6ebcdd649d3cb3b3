/*
 * Updates a network accumulator for one move: one update moves the piece, applies any capture and
 * promotion, and a castling king move then gets a second update that moves its rook.
 */
#include "eval/accumulator_move.h"

#include "board/castling.h"

void applyMoveToAccumulator(const NnueNetwork& network, const Accumulator& parent, Accumulator& child, Move move,
                            int movedPiece, int capturedPiece, Square captureSquare) {
  Square from = moveFrom(move);
  Square to = moveTo(move);
  network.update(parent, child, movedPiece, from, to, capturedPiece, captureSquare, movePromotion(move));
  // A castling is recognised from the king's piece code, origin and target.
  for (const Castling& castling : CASTLINGS) {
    // The rook step reads and writes child, which already holds the king's move, and takes nothing
    // off the board (EMPTY).
    if (movedPiece == castlingKing(castling) && from == castling.kingFrom && to == castling.kingTo) {
      network.update(child, child, castling.rook, castling.rookFrom, castling.rookTo, EMPTY, castling.rookFrom, EMPTY);
    }
  }
}
