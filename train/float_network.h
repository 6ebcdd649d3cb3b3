#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "eval/nnue_network.h"
#include "train/training_sample.h"

// One centipawn of the engine's output is 1/OUTPUT_UNIT_CP of the float
// network's raw output: an output weight w becomes w * OUTPUT_UNIT_CP * QB in
// the file, so int16 holds every |w| below about 1.28.
constexpr float OUTPUT_UNIT_CP = 400.0f;

// Bounds that keep every quantised weight inside the file's integers: a
// feature weight becomes round(w * QA) (32 of them at the limit sum to
// 11 456, inside int16), an output weight round(w * OUTPUT_UNIT_CP * QB)
// (int16), the output bias round(b * OUTPUT_UNIT_CP * QA^2 * QB) (int32).
constexpr float FEATURE_WEIGHT_LIMIT = 1.98f;
constexpr float OUTPUT_WEIGHT_LIMIT = 1.27f;
constexpr float OUTPUT_BIAS_LIMIT = 2.5f;

// The vector path's 32-bit partial output sums stay exact when, for each
// partial and each sign, the quantised weights sum to at most
// INT32_MAX / QA^2 with every activation at QA^2; half a unit of rounding per
// weight (128 weights per partial) is kept in reserve.
constexpr float OUTPUT_PARTIAL_BUDGET = (float(INT32_MAX / (NNUE_QA * NNUE_QA)) - 64.0f) / (OUTPUT_UNIT_CP * NNUE_QB);

// The engine's network in float32: the feature transformer (rows in the
// engine's internal order, featureWeights of NnueNetwork) and its hidden
// bias, shared by both perspectives; output weights for the mover's half
// (half 0) and the other half; the output bias. A hidden value h gives the
// activation clamp(h, 0, 1)^2, which the engine holds as QA * clamp(h, 0, 1)
// squared. All parameters sit in one vector, so that the optimizer and the
// checkpoint treat them alike.
struct FloatNetwork {
  static constexpr size_t FEATURE_WEIGHTS = 0;
  static constexpr size_t HIDDEN_BIAS = FEATURE_WEIGHTS + size_t(NNUE_INPUTS) * NNUE_HIDDEN;
  static constexpr size_t OUTPUT_WEIGHTS = HIDDEN_BIAS + NNUE_HIDDEN;
  static constexpr size_t OUTPUT_BIAS = OUTPUT_WEIGHTS + 2 * NNUE_HIDDEN;
  static constexpr size_t SIZE = OUTPUT_BIAS + 1;

  std::vector<float> parameters = std::vector<float>(SIZE);

  float* featureRow(int row) { return parameters.data() + FEATURE_WEIGHTS + size_t(row) * NNUE_HIDDEN; }
  const float* featureRow(int row) const { return parameters.data() + FEATURE_WEIGHTS + size_t(row) * NNUE_HIDDEN; }
  float* hiddenBias() { return parameters.data() + HIDDEN_BIAS; }
  const float* hiddenBias() const { return parameters.data() + HIDDEN_BIAS; }
  float* outputHalf(int half) { return parameters.data() + OUTPUT_WEIGHTS + half * NNUE_HIDDEN; }
  const float* outputHalf(int half) const { return parameters.data() + OUTPUT_WEIGHTS + half * NNUE_HIDDEN; }
  float& outputBias() { return parameters[OUTPUT_BIAS]; }
  float outputBias() const { return parameters[OUTPUT_BIAS]; }
};

// The hidden values of one position, per perspective (WHITE, BLACK), before
// the activation.
struct HiddenValues {
  alignas(64) float values[2][NNUE_HIDDEN];
};

// Fills `hidden` for the sample and returns the output in centipawns from
// the side to move's view, as the engine's integer inference reads it.
float forward(const FloatNetwork& network, const TrainingSample& sample, HiddenValues& hidden);

// The output in centipawns for the sample.
float evaluateCentipawns(const FloatNetwork& network, const TrainingSample& sample);

// Adds the gradient of some loss with respect to every parameter to
// `gradient` (laid out like FloatNetwork::parameters), given the hidden values
// of forward() and the loss's derivative with respect to the output in
// centipawns. Only the active feature rows are touched.
void backward(const FloatNetwork& network, const TrainingSample& sample, const HiddenValues& hidden,
              float outputGradient, float* gradient);

// Small random weights: feature rows uniform in +-sqrt(1/768), output weights
// in +-sqrt(1/256), both biases zero.
void initialiseRandomly(FloatNetwork& network, uint64_t seed);

// The float network whose export is the engine network (up to rounding): the
// weights divided by their scales, the hidden bias zero (the engine's lies in
// its own-king rows).
void initialiseFromEngine(FloatNetwork& network, const NnueNetwork& engine);

// Clips the feature weights, output weights and output bias to their limits
// (the hidden bias is left free: the export checks the accumulators it adds to),
// then scales down together the output weights of one sign in a partial
// whose sum exceeds OUTPUT_PARTIAL_BUDGET.
void clipToFileRange(FloatNetwork& network);
