#pragma once

#include <bit>
#include <cstdint>

#include "board/board.h"

// The pieces of `colour` that the opponent attacks and `colour` does not defend.
inline uint64_t hangingPieces(const Board& board, int colour) {
  return board.occupied[colour] & board.attacks.attacked[colour ^ 1] & ~board.attacks.attacked[colour];
}

// The summed piece values of a set of squares.
inline int valueOfPieces(const Board& board, uint64_t pieces) {
  int value = 0;
  for (; pieces != 0; pieces &= pieces - 1) value += PIECE_VALUE[board.squares[std::countr_zero(pieces)]];
  return value;
}

// The summed values of `colour`'s hanging pieces.
inline int hangingValue(const Board& board, int colour) { return valueOfPieces(board, hangingPieces(board, colour)); }
