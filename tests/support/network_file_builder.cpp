/*
 * Builds networks for tests. Contents come from a Mersenne Twister seeded by the caller, so a seed
 * always reproduces them. networkFrom serializes the contents into file bytes and reads them back
 * through the engine's own reader.
 */
#include "support/network_file_builder.h"

#include <gtest/gtest.h>

#include <random>

#include "eval/network_file.h"

NetworkFileContents randomNetworkContents(uint32_t seed, int featureLimit, int outputLimit) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> feature(-featureLimit, featureLimit);
  std::uniform_int_distribution<int> output(-outputLimit, outputLimit);
  std::uniform_int_distribution<int32_t> bias(-(1 << 24), 1 << 24);
  NetworkFileContents contents;
  // The draw order is fixed: all feature weights, then all output weights, then the bias. Changing
  // that order changes the contents every seed gives.
  for (int16_t& w : contents.featureWeights) w = int16_t(feature(generator));
  for (int16_t& w : contents.outputWeights) w = int16_t(output(generator));
  contents.outputBias = bias(generator);
  return contents;
}

std::unique_ptr<NnueNetwork> networkFrom(const NetworkFileContents& contents) {
  auto network = std::make_unique<NnueNetwork>();
  std::vector<uint8_t> bytes = buildNetworkFile(contents);
  // The reader returns an empty text on success; any other text fails the test, but the network is
  // still returned.
  EXPECT_EQ(readNetworkImage("test.nnue", bytes, *network), "");
  return network;
}
