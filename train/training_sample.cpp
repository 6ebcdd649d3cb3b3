/*
 * Turns a board into a training sample by looking up each occupied square's feature row for both
 * perspectives in the engine's own index table. It then stores the side to move, a clamped score
 * and the result.
 */
#include "train/training_sample.h"

#include <algorithm>
#include <memory>

#include "board/board.h"
#include "eval/network_file.h"

namespace {

using FeatureIndexTable = int32_t[2][12][64];

// The engine's feature index, built once by the engine's own code.
const FeatureIndexTable& featureIndexTable() {
  // Built on the first call and kept for the rest of the program; only its featureIndex is read.
  static const std::unique_ptr<NnueNetwork> network = [] {
    auto built = std::make_unique<NnueNetwork>();
    fillFeatureIndex(*built);
    return built;
  }();
  return network->featureIndex;
}

}  // namespace

TrainingSample sampleOf(const Board& board, int32_t score, float result) {
  const FeatureIndexTable& index = featureIndexTable();
  TrainingSample sample = {};
  for (Square square = 0; square < 64; ++square) {
    int piece = board.squares[square];
    if (piece == EMPTY) continue;
    for (int perspective = 0; perspective < 2; ++perspective) {
      sample.rows[perspective][sample.menCount] = uint16_t(index[perspective][piece][square]);
    }
    ++sample.menCount;
  }
  sample.sideToMove = uint8_t(board.sideToMove());
  // Scores outside the int16 range saturate, so 40000 becomes 32767.
  sample.score = int16_t(std::clamp<int32_t>(score, INT16_MIN, INT16_MAX));
  sample.result = result;
  return sample;
}
