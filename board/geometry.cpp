/*
 * Fills the geometry tables by brute force over every ordered square pair and over every square
 * and direction.
 */
#include "board/geometry.h"

#include <cstdlib>

uint8_t SquareRelation[64][64];
uint8_t RaySquares[64][8][8];
uint8_t RayLength[64][8];

namespace {

bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

int sign(int x) { return (x > 0) - (x < 0); }

int directionOfSigns(int rankSign, int fileSign) {
  for (int d = 0; d < 8; d++)
    if (DIRECTION_RANK_DELTA[d] == rankSign && DIRECTION_FILE_DELTA[d] == fileSign) return d;
  return -1;
}

uint8_t relationOf(Square a, Square b) {
  int dr = rankOf(b) - rankOf(a);
  int df = fileOf(b) - fileOf(a);
  int ar = std::abs(dr), af = std::abs(df);
  if (a == b) return 0;
  if ((ar == 1 && af == 2) || (ar == 2 && af == 1)) return RELATION_KNIGHT;
  // Pairs off a common line and not a knight jump get 0; an offset of 2 ranks and 3 files lands
  // here.
  if (dr != 0 && df != 0 && ar != af) return 0;
  int direction = directionOfSigns(sign(dr), sign(df));
  int distance = ar > af ? ar : af;
  // Example: from rank 0 file 0 to rank 2 file 2 gives direction 1, distance 2, so 1 | 4 | 64 =
  // 69.
  return uint8_t(RELATION_LINE | (direction << 2) | (distance << 5));
}

}  // namespace

void buildGeometryTables() {
  for (Square a = 0; a < 64; a++)
    for (Square b = 0; b < 64; b++) SquareRelation[a][b] = relationOf(a, b);

  for (Square s = 0; s < 64; s++) {
    for (int d = 0; d < 8; d++) {
      // Squares past the edge are written anyway; RayLength bounds every read.
      for (int k = 0; k < 8; k++) RaySquares[s][d][k] = uint8_t(s + k * DIRECTION_STEP[d]);
      int length = 0;
      // Counts the steps that stay on the board, capped at 7.
      while (length < 7 && onBoard(fileOf(s) + (length + 1) * DIRECTION_FILE_DELTA[d],
                                   rankOf(s) + (length + 1) * DIRECTION_RANK_DELTA[d]))
        length++;
      RayLength[s][d] = uint8_t(length);
    }
  }
}
