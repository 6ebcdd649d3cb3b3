#pragma once

#include <cstdint>

// Squares are numbered file-major: a1 = 0, a2 = 1, ..., a8 = 7, b1 = 8, ...,
// h8 = 63. The rank index is square mod 8, the file index square / 8.
using Square = int;
constexpr Square NO_SQUARE = 64;

constexpr int rankOf(Square s) { return s & 7; }
constexpr int fileOf(Square s) { return s >> 3; }
constexpr Square makeSquare(int file, int rank) { return file * 8 + rank; }

// Colour indexes everywhere: 0 white, 1 black.
constexpr int WHITE = 0;
constexpr int BLACK = 1;

// Piece codes follow the text "PpNnBbRrQqKk": even codes are white, odd codes
// black, so the colour of a piece is its code AND 1 and its kind is code / 2.
constexpr int WHITE_PAWN = 0;
constexpr int BLACK_PAWN = 1;
constexpr int WHITE_KNIGHT = 2;
constexpr int BLACK_KNIGHT = 3;
constexpr int WHITE_BISHOP = 4;
constexpr int BLACK_BISHOP = 5;
constexpr int WHITE_ROOK = 6;
constexpr int BLACK_ROOK = 7;
constexpr int WHITE_QUEEN = 8;
constexpr int BLACK_QUEEN = 9;
constexpr int WHITE_KING = 10;
constexpr int BLACK_KING = 11;
constexpr int EMPTY = 12;

constexpr char PIECE_LETTERS[] = "PpNnBbRrQqKk.";

// The piece code of a letter of "PpNnBbRrQqKk", EMPTY for any other character.
constexpr int pieceFromLetter(char letter) {
  for (int piece = 0; piece < EMPTY; piece++)
    if (PIECE_LETTERS[piece] == letter) return piece;
  return EMPTY;
}

constexpr int colourOf(int piece) { return piece & 1; }
constexpr int pawnOf(int colour) { return WHITE_PAWN + colour; }
constexpr int kingOf(int colour) { return WHITE_KING + colour; }
constexpr bool isPawn(int piece) { return (piece >> 1) == (WHITE_PAWN >> 1); }

// Piece values by piece code (EMPTY included, worth 0).
constexpr int PIECE_VALUE[13] = {100, 100, 305, 305, 325, 325, 500, 500, 1000, 1000, 0, 0, 0};

// A move is a 16-bit word held in an int32 whose upper 16 bits are zero:
// bits 0-5 origin, bits 6-11 destination, bits 12-15 the white piece code a
// pawn promotes to (2, 4, 6, 8) or 12 for every other move. There are no flag
// bits: castling, en passant and double pushes are recognised from the board.
using Move = int32_t;
constexpr Move NO_MOVE = 0;
// a8 to a8 with promotion field 12: no legal move has this word.
constexpr Move NULL_MOVE = 0xC1C7;
constexpr int NO_PROMOTION = 12;

constexpr Square moveFrom(Move m) { return m & 63; }
constexpr Square moveTo(Move m) { return (m >> 6) & 63; }
constexpr int movePromotion(Move m) { return (m >> 12) & 15; }
constexpr Move makeMoveWord(Square from, Square to, int promotion = NO_PROMOTION) {
  return from | (to << 6) | (promotion << 12);
}

// Scores are centipawns from the side to move's view.
constexpr int MATE_SCORE = 30000;
constexpr int MATE_THRESHOLD = 29599;
