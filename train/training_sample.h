#pragma once

#include <cstdint>

struct Board;

constexpr int MAX_MEN = 32;

// One training position in the form the trainer reads: the active feature
// rows of both perspectives (engine's internal row order, as
// NnueNetwork::featureIndex gives them), the side to move and the targets.
// Invariant: rows[p][0..menCount) are the rows of the men on the board seen
// from perspective p (WHITE, BLACK), in the same order of men for both.
struct TrainingSample {
  uint16_t rows[2][MAX_MEN];
  uint8_t menCount;
  uint8_t sideToMove;
  int16_t score;  // search score, centipawns, side to move's view
  float result;   // game result from the side to move's view: 1, 0.5 or 0
};

// The sample of a board; score and result as given.
TrainingSample sampleOf(const Board& board, int32_t score, float result);
