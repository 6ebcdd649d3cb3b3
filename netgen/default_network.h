#pragma once

// The engine's default network: a plain material and piece-square evaluation
// written as network weights, so that the engine plays sensibly without a
// trained network. Header-only so that a test can rebuild it and compare it
// with the shipped file.
//
// Construction. The 256 hidden units of a perspective form 128 pairs
// (2j, 2j + 1). Every king row puts KING_OFFSET into every unit, and every
// board has one king of each colour, so both units of each pair start at
// b = 2 * KING_OFFSET = 90. A man of the perspective's own colour adds its
// share s_j >= 0 of its value to unit 2j and subtracts it from unit 2j + 1;
// an opponent's man does the opposite with the value it has from its own
// side of the board. With x_j the sum of these shares the pair holds b + x_j
// and b - x_j, and the output weights (+W, -W) give
//   W ((b + x_j)^2 - (b - x_j)^2) = 4 b W x_j,
// exactly linear while both units stay in 0..QA. The other perspective sees
// the same men with the roles of the colours swapped, x'_j = -x_j, and its
// weights (-W, +W) add the same 4 b W x_j. The output is therefore
//   8 b W (sum of x_j) / (QA^2 QB) = 0.33344 * (sum of x_j),
// and the values are given in thirds of a centipawn, so the score is the
// piece-square sum in centipawns (0.03% high, truncated toward zero).
//
// Limits. W = 971 keeps every 32-bit partial sum of the vector path below
// 2^31 for any hidden values whatever (each adds 64 pair terms of at most
// W * QA^2), so the two inference paths always agree. The price is range: the
// score is exactly linear while every |x_j| <= 90, which holds for every
// imbalance up to about 3200 centipawns; beyond that units clip and the score
// rises more slowly and levels off below 3900.

#include <algorithm>

#include "netgen/network_image.h"

namespace default_network_detail {

enum Kind { PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING };

constexpr int PAIRS = NNUE_HIDDEN / 2;
constexpr int KING_OFFSET = 45;
constexpr int16_t OUTPUT_WEIGHT = 971;
constexpr int UNITS_PER_CENTIPAWN = 3;

// Piece values and bonuses in centipawns, from the owner's side of the board
// (rank 0 is the owner's first rank).
constexpr int PIECE_VALUES[5] = {100, 300, 320, 500, 900};  // pawn, knight, bishop, rook, queen
constexpr int CENTRALISATION_WEIGHT[5] = {0, 5, 3, 0, 2};   // per step toward the centre
constexpr int PAWN_ADVANCE[8] = {0, 0, 5, 10, 20, 35, 60, 0};
constexpr int CENTRE_PAWN_BONUS = 10;   // d- and e-pawns on the third and fourth ranks
constexpr int ROOK_SEVENTH_BONUS = 20;  // rook on the opponent's second rank
constexpr int MIDDLE_STEPS = 3;         // centralisation of an average square

// Steps from the edge: 0 in a corner, 6 on d4, d5, e4, e5.
inline int centralisation(int file, int rank) { return std::min(file, 7 - file) + std::min(rank, 7 - rank); }

inline int pieceSquareCentipawns(int kind, int file, int rank) {
  int value = PIECE_VALUES[kind] + CENTRALISATION_WEIGHT[kind] * (centralisation(file, rank) - MIDDLE_STEPS);
  if (kind == PAWN) {
    value += PAWN_ADVANCE[rank];
    if ((file == 3 || file == 4) && (rank == 2 || rank == 3)) value += CENTRE_PAWN_BONUS;
  }
  if (kind == ROOK && rank == 6) value += ROOK_SEVENTH_BONUS;
  return value;
}

// Pair j's share of a value: the value spread as evenly as integers allow.
inline int shareOf(int units, int pair) { return units / PAIRS + (pair < units % PAIRS ? 1 : 0); }

// Sets the feature row of a man; `sign` is +1 for the perspective's own men
// and -1 for the opponent's.
inline void setManRow(int16_t* row, int units, int sign) {
  for (int pair = 0; pair < PAIRS; ++pair) {
    int share = sign * shareOf(units, pair);
    row[2 * pair] = int16_t(share);
    row[2 * pair + 1] = int16_t(-share);
  }
}

}  // namespace default_network_detail

inline NetworkFileContents defaultNetworkWeights() {
  using namespace default_network_detail;
  constexpr int OWN = 0;
  constexpr int OPPONENT = 1;
  NetworkFileContents weights;
  for (int side = OWN; side <= OPPONENT; ++side) {
    for (int kind = PAWN; kind <= KING; ++kind) {
      for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
          int16_t* row = weights.featureRow(side * 384 + kind * 64 + rank * 8 + file);
          if (kind == KING) {
            std::fill(row, row + NNUE_HIDDEN, int16_t(KING_OFFSET));
            continue;
          }
          // An opponent's man is valued from its own side: its rank mirrored.
          int ownerRank = side == OWN ? rank : 7 - rank;
          int units = UNITS_PER_CENTIPAWN * pieceSquareCentipawns(kind, file, ownerRank);
          setManRow(row, units, side == OWN ? 1 : -1);
        }
      }
    }
  }
  for (int pair = 0; pair < PAIRS; ++pair) {
    weights.outputHalf(OWN)[2 * pair] = OUTPUT_WEIGHT;
    weights.outputHalf(OWN)[2 * pair + 1] = -OUTPUT_WEIGHT;
    weights.outputHalf(OPPONENT)[2 * pair] = -OUTPUT_WEIGHT;
    weights.outputHalf(OPPONENT)[2 * pair + 1] = OUTPUT_WEIGHT;
  }
  return weights;
}
