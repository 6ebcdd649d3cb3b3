#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "eval/network_file.h"
#include "eval/nnue_vector.h"
#include "support/file_contents.h"
#include "support/float_network_fixture.h"
#include "support/global_network_scope.h"
#include "support/random_positions.h"
#include "support/temp_files.h"
#include "train/network_export.h"

namespace {

constexpr int POSITIONS = 1000;

// The network file written by the trainer, read by the engine's loader.
std::unique_ptr<NnueNetwork> exportAndLoad(const FloatNetwork& network) {
  TempDirectory directory;
  std::string path = directory.path() + "/exported.nnue";
  QuantisationReport report = exportNetwork(network, path);
  EXPECT_EQ(report.error, "");
  auto engine = std::make_unique<NnueNetwork>();
  EXPECT_EQ(readNetworkFile(path, *engine), "");
  return engine;
}

// The largest differences between the engine's integer score and the float
// scores of `network` and of `dequantised` over random positions, both sides
// to move; the engine's two inference paths must agree exactly.
struct Differences {
  float toTrained = 0;
  float meanToTrained = 0;
  float toDequantised = 0;
};

Differences largestDifferences(const FloatNetwork& network, const FloatNetwork& dequantised,
                               const NnueNetwork& engine) {
  Differences largest;
  for (const Board& board : randomPositions(POSITIONS, 17)) {
    Accumulator accumulator;
    engine.refresh(board, accumulator);
    int side = board.sideToMove();
    int32_t score = engine.evaluateScalar(accumulator, side);
    if (vectorPathSupported()) {
      EXPECT_EQ(engine.evaluateVector(accumulator, side), score) << board.toFen();
    }
    TrainingSample sample = sampleOf(board, 0, 0.5f);
    float difference = std::abs(evaluateCentipawns(network, sample) - float(score));
    largest.toTrained = std::max(largest.toTrained, difference);
    largest.meanToTrained += difference / POSITIONS;
    largest.toDequantised =
        std::max(largest.toDequantised, std::abs(evaluateCentipawns(dequantised, sample) - float(score)));
  }
  return largest;
}

struct ExportCase {
  const char* name;
  float hiddenBias;  // folded into the own-king rows on export
  float outputFactor;
};

// Centipawns between the engine and the trained float network: the rounding
// of the weights to 1/181 (feature rows) makes each hidden value off by about
// 0.01, which moves the score by one to three centipawns on average, by
// about ten at most over a thousand positions.
constexpr float MEAN_TOLERANCE = 4.0f;
constexpr float LARGEST_TOLERANCE = 15.0f;

// An exported network loads and scores random positions as the float network
// does, up to the rounding of the weights. Read back into the trainer it
// scores exactly as the engine does, up to the engine's truncation toward
// zero: the scales are right and the hidden bias is folded into the own-king
// rows exactly once per perspective.
TEST(TrainExport, EngineScoresMatchTheFloatNetwork) {
  const ExportCase cases[] = {
      {"units mostly sloped", 0.3f, 1.0f},
      {"units mostly saturated", 0.9f, 1.0f},
      {"negative hidden bias, output weights at the partial budget", -0.05f, 2.0f},
  };
  for (const ExportCase& c : cases) {
    FloatNetwork network = livelyNetwork(21, c.hiddenBias, c.outputFactor);
    clipToFileRange(network);
    std::unique_ptr<NnueNetwork> engine = exportAndLoad(network);
    FloatNetwork dequantised;
    initialiseFromEngine(dequantised, *engine);
    Differences differences = largestDifferences(network, dequantised, *engine);
    EXPECT_LE(differences.meanToTrained, MEAN_TOLERANCE) << c.name;
    EXPECT_LE(differences.toTrained, LARGEST_TOLERANCE) << c.name;
    EXPECT_LT(differences.toDequantised, 1.01f) << c.name;
  }
}

// The shipped network, read into the trainer and exported again, is the same
// file byte for byte, and the trainer scores its positions as the engine does
// (up to the engine's truncation).
TEST(TrainExport, ShippedNetworkRoundTrips) {
  auto shipped = std::make_unique<NnueNetwork>();
  ASSERT_EQ(readNetworkFile(SHIPPED_NETWORK_PATH, *shipped), "");
  FloatNetwork network;
  initialiseFromEngine(network, *shipped);
  TempDirectory directory;
  std::string path = directory.path() + "/again.nnue";
  ASSERT_EQ(exportNetwork(network, path).error, "");
  EXPECT_EQ(readWholeFile(path), readWholeFile(SHIPPED_NETWORK_PATH).substr(0, NETWORK_FILE_SIZE));
  EXPECT_LT(largestDifferences(network, network, *shipped).toTrained, 1.01f);
}

struct BoundCase {
  float hiddenBias;  // on unit 0, whose feature weights are all at the limit
  bool fits;
};

// With every feature weight of unit 0 at +1.98 (358 in the file), the largest
// hidden value is the own-king row (bias folded in) + the other king's row +
// 30 other rows of 358: a bias of 112 gives 20630 + 358 + 10740 = 31728,
// inside int16; 120 gives 33176 and the export is refused without writing.
TEST(TrainExport, RefusesHiddenValuesBeyondSixteenBits) {
  const BoundCase cases[] = {{112.0f, true}, {120.0f, false}, {-112.0f, true}, {-120.0f, false}};
  for (const BoundCase& c : cases) {
    FloatNetwork network = livelyNetwork(5);
    for (int row = 0; row < NNUE_INPUTS; ++row) network.featureRow(row)[0] = c.hiddenBias > 0 ? 1.98f : -1.98f;
    network.hiddenBias()[0] = c.hiddenBias;
    clipToFileRange(network);
    TempDirectory directory;
    std::string path = directory.path() + "/bound.nnue";
    QuantisationReport report = exportNetwork(network, path);
    EXPECT_EQ(report.error.empty(), c.fits) << c.hiddenBias << ": " << report.error;
    EXPECT_EQ(std::filesystem::exists(path), c.fits) << c.hiddenBias;
    if (c.fits) {
      EXPECT_EQ(report.worstAccumulator, 31728) << c.hiddenBias;
    }
  }
}

// Output weights whose sum, one sign in one partial of the vector path, could
// carry a 32-bit partial sum past its range with every unit at QA are refused
// at export; the trainer's clip scales such a sign down to the budget and
// leaves the weights of a sign within it alone.
TEST(TrainExport, OutputWeightsStayWithinTheVectorPartialBudget) {
  FloatNetwork network = livelyNetwork(7, 0.3f, 1.0f);
  std::vector<float> before(network.outputHalf(0), network.outputHalf(0) + 2 * NNUE_HIDDEN);
  for (int half = 0; half < 2; ++half) {
    for (int unit = 0; unit < NNUE_HIDDEN; ++unit) {
      if (outputPartialOf(unit) == 2) network.outputHalf(half)[unit] = 0.05f;
    }
  }
  NetworkFileContents contents;
  QuantisationReport refused = quantise(network, contents);
  EXPECT_NE(refused.error.find("partial output sum"), std::string::npos) << refused.error;

  clipToFileRange(network);
  QuantisationReport report = quantise(network, contents);
  EXPECT_EQ(report.error, "");
  EXPECT_LE(report.worstPartialSum, INT32_MAX);
  EXPECT_GT(report.worstPartialSum, INT32_MAX - int64_t(NNUE_QA * NNUE_QA) * 256);
  for (int half = 0; half < 2; ++half) {
    for (int unit = 0; unit < NNUE_HIDDEN; ++unit) {
      float weight = network.outputHalf(half)[unit];
      if (outputPartialOf(unit) == 2) {
        EXPECT_LT(weight, 0.05f) << unit;
      } else {
        EXPECT_EQ(weight, before[half * NNUE_HIDDEN + unit]) << unit;
      }
    }
  }
}

}  // namespace
