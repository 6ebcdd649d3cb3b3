#pragma once

#include "board/board.h"

// A pawn moving to the en-passant square captures en passant.
inline bool isEnPassantCapture(const Board& board, Move move) {
  return moveTo(move) == board.epSquare && isPawn(board.squares[moveFrom(move)]);
}

// Where the piece a move captures stands: the destination, or for an
// en-passant capture the destination's file on the origin's rank.
inline Square captureSquareOf(const Board& board, Move move) {
  if (isEnPassantCapture(board, move)) return makeSquare(fileOf(moveTo(move)), rankOf(moveFrom(move)));
  return moveTo(move);
}

// The piece a move captures, EMPTY for a quiet move.
inline int capturedPieceOf(const Board& board, Move move) { return board.squares[captureSquareOf(board, move)]; }
