#pragma once

#include <cstdint>

#include "board/types.h"

// Directions are numbered clockwise starting up the file; d and (d + 4) mod 8
// are opposite, so d mod 4 names the line. Odd directions are diagonals.
constexpr int DIRECTION_RANK_DELTA[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int DIRECTION_FILE_DELTA[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int DIRECTION_STEP[8] = {1, 9, 8, 7, -1, -9, -8, -7};

constexpr int oppositeDirection(int d) { return (d + 4) & 7; }

// SquareRelation[a][b] describes b as seen from a:
//   bits 0-1 kind: 0 none (also a == b), 1 common rank/file/diagonal, 2 knight jump;
//   bits 2-4 for kind 1: the direction from a to b;
//   bits 5-7 for kind 1: the distance max(|rank delta|, |file delta|), 1..7.
// Two kind-1 entries x, y from one square lie on the same line exactly when
// (x ^ y) & 0xF == 0; the pin test relies on this.
constexpr uint8_t RELATION_LINE = 1;
constexpr uint8_t RELATION_KNIGHT = 2;
extern uint8_t SquareRelation[64][64];

constexpr int relationKind(uint8_t r) { return r & 3; }
constexpr int relationDirection(uint8_t r) { return (r >> 2) & 7; }
constexpr int relationDistance(uint8_t r) { return r >> 5; }

inline bool areNeighbours(Square a, Square b) {
  uint8_t r = SquareRelation[a][b];
  return relationKind(r) == RELATION_LINE && relationDistance(r) == 1;
}

// A pawn of `colour` captures toward the square the relation describes: one
// diagonal step forward.
inline bool isPawnCaptureStep(int colour, uint8_t relation) {
  if (relationKind(relation) != RELATION_LINE || relationDistance(relation) != 1) return false;
  int d = relationDirection(relation);
  return DIRECTION_RANK_DELTA[d] == (colour == WHITE ? 1 : -1) && DIRECTION_FILE_DELTA[d] != 0;
}

// RaySquares[s][d][k] is the square k steps from s in direction d; entries
// beyond the edge are never read. RayLength[s][d] is the number of on-board
// squares beyond s in direction d.
extern uint8_t RaySquares[64][8][8];
extern uint8_t RayLength[64][8];

// Fills SquareRelation, RaySquares and RayLength; every call writes the same values.
void buildGeometryTables();
