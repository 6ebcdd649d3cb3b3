#pragma once

#include <cstdint>

#include "board/types.h"

struct Board;

// An AttackWord tells how one colour attacks one square:
//   bits 3d..3d+2 (d = 0..7): distance 1..7 to the nearest piece in direction d
//     from the square when that piece is a slider of the colour moving along
//     that line (rook/queen on even d, bishop/queen on odd d), else 0;
//   bit 24: the colour's king stands on a neighbouring square;
//   bit 25: a pawn attacks from the neighbouring file toward the h-file;
//   bit 26: a pawn attacks from the neighbouring file toward the a-file;
//   bits 27-31: the number of knights a knight's jump away.
// A word is 0 exactly when the colour does not attack the square; the
// square's own content plays no part. Sliders hidden behind another piece on
// the same ray (batteries, x-rays) are not recorded.
using AttackWord = uint32_t;

constexpr AttackWord SLIDER_MASK = 0xFFFFFF;
constexpr AttackWord KING_ATTACK = 1u << 24;
constexpr AttackWord PAWN_ATTACK_H_SIDE = 1u << 25;
constexpr AttackWord PAWN_ATTACK_A_SIDE = 1u << 26;
constexpr int KNIGHT_COUNT_SHIFT = 27;
constexpr AttackWord ONE_KNIGHT = 1u << KNIGHT_COUNT_SHIFT;

// The lowest bit of each slider field plus the king and pawn flags.
constexpr AttackWord ONE_BIT_PER_ATTACKER_FIELD = 0x7249249;

constexpr AttackWord sliderFieldMask(int d) { return AttackWord(7) << (3 * d); }
constexpr int sliderField(AttackWord w, int d) { return (w >> (3 * d)) & 7; }
// The word with slider field d set to `distance` (0 clears it).
constexpr AttackWord withSliderField(AttackWord w, int d, int distance) {
  return (w & ~sliderFieldMask(d)) | (AttackWord(distance) << (3 * d));
}

// The square of the pawn of `colour` behind the pawn flag `flag`
// (PAWN_ATTACK_A_SIDE or PAWN_ATTACK_H_SIDE) in that colour's word of s.
constexpr Square pawnAttackerSquare(Square s, int colour, AttackWord flag) {
  if (colour == WHITE) return flag == PAWN_ATTACK_H_SIDE ? s + 7 : s - 9;
  return flag == PAWN_ATTACK_H_SIDE ? s + 9 : s - 7;
}

// Number of attackers recorded in a word: one per non-zero slider field, one
// per king or pawn flag, plus the knight count.
int attackerCount(AttackWord w);

// Direction of the slider field holding the word's highest slider bit.
int highestSliderDirection(AttackWord w);

// The attack table of a Board. It is kept exact for the Board's `squares` by
// placePiece and removePiece around every change of a square, and rebuilt
// from scratch after a FEN set-up. attacked[c] has bit s set exactly when
// word[s][c] != 0.
struct AttackTable {
  Board* board;  // the Board that contains this table
  AttackWord word[64][2];
  uint64_t attacked[2];

  // A piece comes to stand on s; squares[s] is still EMPTY during the call.
  void placePiece(int piece, Square s);
  // The piece has left s; squares[s] is already EMPTY.
  void removePiece(int piece, Square s);
  // Recomputes every word and both bitboards from the board's squares.
  void rebuild();
};
