#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/float_network_fixture.h"
#include "support/random_positions.h"
#include "train/float_network.h"
#include "train/training_loss.h"

namespace {

// Large enough that the float loss resolves the change, small enough that the
// curvature hardly shows.
constexpr float STEP = 1e-2f;
constexpr LossSettings LOSS = {0.5f, 400.0f};

float lossOf(const FloatNetwork& network, const TrainingSample& sample) {
  return positionLoss(evaluateCentipawns(network, sample), targetOf(sample, LOSS), LOSS.scale).loss;
}

std::vector<float> analyticGradient(const FloatNetwork& network, const TrainingSample& sample) {
  std::vector<float> gradient(FloatNetwork::SIZE);
  HiddenValues hidden;
  float output = forward(network, sample, hidden);
  backward(network, sample, hidden, positionLoss(output, targetOf(sample, LOSS), LOSS.scale).outputGradient,
           gradient.data());
  return gradient;
}

// Whether a hidden unit lies within a step's reach of a kink of the clamp in
// either perspective, where the difference quotient is not the derivative.
bool nearKink(const FloatNetwork& network, const TrainingSample& sample, int unit) {
  HiddenValues hidden;
  forward(network, sample, hidden);
  for (int perspective = 0; perspective < 2; ++perspective) {
    float value = hidden.values[perspective][unit];
    if (std::abs(value) < 4 * STEP || std::abs(value - 1.0f) < 4 * STEP) return true;
  }
  return false;
}

// The parameters checked for a sample: entries of its active feature rows
// (both perspectives), of the hidden bias, of both output halves and the
// output bias.
std::vector<size_t> checkedParameters(const TrainingSample& sample, std::mt19937& random) {
  std::vector<size_t> parameters = {FloatNetwork::OUTPUT_BIAS};
  for (int k = 0; k < 6; ++k) {
    int unit = int(random() % NNUE_HIDDEN);
    int perspective = k % 2;
    int row = sample.rows[perspective][random() % sample.menCount];
    parameters.push_back(FloatNetwork::FEATURE_WEIGHTS + size_t(row) * NNUE_HIDDEN + unit);
    parameters.push_back(FloatNetwork::HIDDEN_BIAS + random() % NNUE_HIDDEN);
    parameters.push_back(FloatNetwork::OUTPUT_WEIGHTS + random() % (2 * NNUE_HIDDEN));
  }
  return parameters;
}

int unitOf(size_t parameter) {
  if (parameter == FloatNetwork::OUTPUT_BIAS) return -1;
  if (parameter >= FloatNetwork::OUTPUT_WEIGHTS) return int((parameter - FloatNetwork::OUTPUT_WEIGHTS) % NNUE_HIDDEN);
  return int(parameter % NNUE_HIDDEN);
}

// Central difference quotients of the loss agree with the backward pass for
// every kind of parameter, on positions with either side to move.
TEST(TrainGradient, MatchesFiniteDifferences) {
  FloatNetwork network = livelyNetwork(7);
  std::mt19937 random(11);
  int checked = 0;
  for (const TrainingSample& sample : randomSamples(6, 5)) {
    std::vector<float> gradient = analyticGradient(network, sample);
    for (size_t parameter : checkedParameters(sample, random)) {
      int unit = unitOf(parameter);
      if (unit >= 0 && nearKink(network, sample, unit)) continue;
      FloatNetwork shifted = network;
      shifted.parameters[parameter] = network.parameters[parameter] + STEP;
      float above = lossOf(shifted, sample);
      shifted.parameters[parameter] = network.parameters[parameter] - STEP;
      float below = lossOf(shifted, sample);
      float quotient = (above - below) / (2 * STEP);
      float analytic = gradient[parameter];
      EXPECT_NEAR(quotient, analytic, 2e-5f + 0.02f * std::abs(analytic))
          << "parameter " << parameter << ", side to move " << int(sample.sideToMove);
      ++checked;
    }
  }
  EXPECT_GT(checked, 80);
}

// A parameter no position uses gets no gradient: the rows of men not on the
// board stay untouched.
TEST(TrainGradient, InactiveRowsGetNoGradient) {
  FloatNetwork network = livelyNetwork(3);
  TrainingSample sample = randomSamples(1, 9)[0];
  std::vector<float> gradient = analyticGradient(network, sample);
  std::vector<bool> active(NNUE_INPUTS);
  for (int perspective = 0; perspective < 2; ++perspective) {
    for (int man = 0; man < sample.menCount; ++man) active[sample.rows[perspective][man]] = true;
  }
  for (int row = 0; row < NNUE_INPUTS; ++row) {
    if (active[row]) continue;
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      ASSERT_EQ(gradient[FloatNetwork::FEATURE_WEIGHTS + size_t(row) * NNUE_HIDDEN + i], 0.0f) << "row " << row;
    }
  }
}

}  // namespace
