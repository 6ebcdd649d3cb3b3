#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "train/training_sample.h"

// `count` positions met in random legal games from the start position (a new
// game starts after a mate, a stalemate or 80 plies), both sides to move; the
// same seed gives the same positions.
std::vector<Board> randomPositions(int count, uint32_t seed);

// Training samples of random positions with random scores in +-600
// centipawns and random results.
std::vector<TrainingSample> randomSamples(int count, uint32_t seed);
