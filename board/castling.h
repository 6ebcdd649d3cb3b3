#pragma once

#include "board/board.h"

// The four castlings, in the order of their FEN letters "KQkq": the right
// they need (and that ends when their king or rook moves or the rook is
// taken), and the moves of the king and the rook.
struct Castling {
  char letter;
  int right;
  int rook;  // piece code of the rook
  Square kingFrom, kingTo;
  Square rookFrom, rookTo;
};

constexpr Castling CASTLINGS[4] = {
    {'K', WHITE_KING_SIDE, WHITE_ROOK, 32, 48, 56, 40},  // e1g1, h1f1
    {'Q', WHITE_QUEEN_SIDE, WHITE_ROOK, 32, 16, 0, 24},  // e1c1, a1d1
    {'k', BLACK_KING_SIDE, BLACK_ROOK, 39, 55, 63, 47},  // e8g8, h8f8
    {'q', BLACK_QUEEN_SIDE, BLACK_ROOK, 39, 23, 7, 31},  // e8c8, a8d8
};

constexpr int castlingKing(const Castling& castling) { return kingOf(colourOf(castling.rook)); }

// The castling of `colour` on the king's side or the queen's side.
constexpr const Castling& castlingOf(int colour, bool kingSide) { return CASTLINGS[2 * colour + (kingSide ? 0 : 1)]; }
