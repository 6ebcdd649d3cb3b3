#include "train/float_network.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

void addRow(float* __restrict values, const float* __restrict row) {
  for (int i = 0; i < NNUE_HIDDEN; ++i) values[i] += row[i];
}

float activation(float hidden) {
  float clipped = std::clamp(hidden, 0.0f, 1.0f);
  return clipped * clipped;
}

float halfOutput(const float* __restrict hidden, const float* __restrict weights) {
  float sum = 0;
  for (int i = 0; i < NNUE_HIDDEN; ++i) sum += activation(hidden[i]) * weights[i];
  return sum;
}

// d output / d hidden value for one half, in raw output units: zero where
// the clamp is flat.
void hiddenGradient(const float* __restrict hidden, const float* __restrict weights, float scale,
                    float* __restrict gradient) {
  for (int i = 0; i < NNUE_HIDDEN; ++i) {
    float h = hidden[i];
    gradient[i] = h > 0.0f && h < 1.0f ? scale * 2.0f * h * weights[i] : 0.0f;
  }
}

void fillUniform(float* values, size_t count, float limit, std::mt19937_64& random) {
  std::uniform_real_distribution<float> uniform(-limit, limit);
  for (size_t i = 0; i < count; ++i) values[i] = uniform(random);
}

}  // namespace

float forward(const FloatNetwork& network, const TrainingSample& sample, HiddenValues& hidden) {
  for (int perspective = 0; perspective < 2; ++perspective) {
    float* values = hidden.values[perspective];
    std::copy(network.hiddenBias(), network.hiddenBias() + NNUE_HIDDEN, values);
    for (int man = 0; man < sample.menCount; ++man) addRow(values, network.featureRow(sample.rows[perspective][man]));
  }
  int mover = sample.sideToMove;
  float raw = network.outputBias() + halfOutput(hidden.values[mover], network.outputHalf(0)) +
              halfOutput(hidden.values[mover ^ 1], network.outputHalf(1));
  return OUTPUT_UNIT_CP * raw;
}

float evaluateCentipawns(const FloatNetwork& network, const TrainingSample& sample) {
  HiddenValues hidden;
  return forward(network, sample, hidden);
}

void backward(const FloatNetwork& network, const TrainingSample& sample, const HiddenValues& hidden,
              float outputGradient, float* gradient) {
  float rawGradient = outputGradient * OUTPUT_UNIT_CP;
  gradient[FloatNetwork::OUTPUT_BIAS] += rawGradient;
  float* biasGradient = gradient + FloatNetwork::HIDDEN_BIAS;
  alignas(64) float perspectiveGradient[NNUE_HIDDEN];
  for (int half = 0; half < 2; ++half) {
    int perspective = sample.sideToMove ^ half;
    const float* values = hidden.values[perspective];
    float* weightGradient = gradient + FloatNetwork::OUTPUT_WEIGHTS + half * NNUE_HIDDEN;
    for (int i = 0; i < NNUE_HIDDEN; ++i) weightGradient[i] += rawGradient * activation(values[i]);
    hiddenGradient(values, network.outputHalf(half), rawGradient, perspectiveGradient);
    addRow(biasGradient, perspectiveGradient);
    for (int man = 0; man < sample.menCount; ++man) {
      addRow(gradient + FloatNetwork::FEATURE_WEIGHTS + size_t(sample.rows[perspective][man]) * NNUE_HIDDEN,
             perspectiveGradient);
    }
  }
}

void initialiseRandomly(FloatNetwork& network, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::fill(network.parameters.begin(), network.parameters.end(), 0.0f);
  fillUniform(network.featureRow(0), size_t(NNUE_INPUTS) * NNUE_HIDDEN, std::sqrt(1.0f / NNUE_INPUTS), random);
  fillUniform(network.outputHalf(0), 2 * NNUE_HIDDEN, std::sqrt(1.0f / NNUE_HIDDEN), random);
}

void initialiseFromEngine(FloatNetwork& network, const NnueNetwork& engine) {
  std::fill(network.parameters.begin(), network.parameters.end(), 0.0f);
  for (int row = 0; row < NNUE_INPUTS; ++row) {
    float* target = network.featureRow(row);
    for (int i = 0; i < NNUE_HIDDEN; ++i) target[i] = float(engine.featureWeights[row][i]) / NNUE_QA;
  }
  const float outputScale = OUTPUT_UNIT_CP * NNUE_QB;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < NNUE_HIDDEN; ++i)
      network.outputHalf(half)[i] = float(engine.outputWeights[half][i]) / outputScale;
  }
  network.outputBias() = float(double(engine.outputBias) / (double(OUTPUT_UNIT_CP) * NNUE_OUTPUT_DIVISOR));
}

void clipToFileRange(FloatNetwork& network) {
  auto clip = [](float* values, size_t count, float limit) {
    for (size_t i = 0; i < count; ++i) values[i] = std::clamp(values[i], -limit, limit);
  };
  clip(network.featureRow(0), size_t(NNUE_INPUTS) * NNUE_HIDDEN, FEATURE_WEIGHT_LIMIT);
  clip(network.outputHalf(0), 2 * NNUE_HIDDEN, OUTPUT_WEIGHT_LIMIT);
  clip(&network.outputBias(), 1, OUTPUT_BIAS_LIMIT);
}
