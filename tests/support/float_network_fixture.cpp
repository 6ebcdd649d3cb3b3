/*
 * Starts from initialiseRandomly with the seed, then sets every hidden bias to one value, scales
 * the 2 * NNUE_HIDDEN weights reached through outputHalf(0), and fixes the output bias at 0.05.
 */
#include "support/float_network_fixture.h"

#include <algorithm>

FloatNetwork livelyNetwork(uint64_t seed, float hiddenBias, float outputFactor) {
  FloatNetwork network;
  initialiseRandomly(network, seed);
  std::fill(network.hiddenBias(), network.hiddenBias() + NNUE_HIDDEN, hiddenBias);
  for (int i = 0; i < 2 * NNUE_HIDDEN; ++i) network.outputHalf(0)[i] *= outputFactor;
  network.outputBias() = 0.05f;
  return network;
}
