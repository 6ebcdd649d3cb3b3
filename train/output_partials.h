#pragma once

#include "eval/nnue_network.h"

// The sums of the positive and of the negative output weights of each partial
// output sum of the vector path (outputPartialOf), over both halves: `weights`
// holds the own half, then the other half. Each partial's weights are added in
// unit order, own half first.
template <typename Sum>
struct OutputPartialSums {
  Sum positive[NNUE_OUTPUT_PARTIALS] = {};
  Sum negative[NNUE_OUTPUT_PARTIALS] = {};

  template <typename Weight>
  explicit OutputPartialSums(const Weight* weights) {
    for (int i = 0; i < 2 * NNUE_HIDDEN; ++i) {
      int partial = outputPartialOf(i % NNUE_HIDDEN);
      if (weights[i] > 0) {
        positive[partial] += weights[i];
      } else {
        negative[partial] += weights[i];
      }
    }
  }
};
