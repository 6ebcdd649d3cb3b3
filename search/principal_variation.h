#pragma once

#include <cstdint>

#include "board/types.h"

constexpr int PV_CAPACITY = 120;
// A line never holds more moves than the search stack has plies.
constexpr int MAX_PV_LENGTH = 60;

// A best line from some position: the moves pv[0..pvLength), whether its
// score is final (tablebase result, mate, stalemate or a material draw) and
// its score from the view of the side to move at the line's start.
struct PrincipalVariation {
  Move pv[PV_CAPACITY];
  uint8_t terminal;
  int32_t pvLength;
  int32_t pvScore;
};
static_assert(sizeof(PrincipalVariation) == 492);

// line = `first` followed by the child's line (cut to MAX_PV_LENGTH moves in
// all), with the child's terminal flag and the given score.
inline void extendLine(PrincipalVariation& line, Move first, const PrincipalVariation& child, int32_t score) {
  line.pv[0] = first;
  int length = 1;
  for (int i = 0; i < child.pvLength && length < MAX_PV_LENGTH; i++) line.pv[length++] = child.pv[i];
  line.pvLength = length;
  line.terminal = child.terminal;
  line.pvScore = score;
}
