/*
 * Runs the float training network forward and backward on one sample, sets its starting weights at
 * random or from the engine's quantised network, and clips the weights to what the network file
 * can hold. forward sums feature rows into one hidden vector per perspective and combines the two
 * vectors through the output weights. backward reuses those hidden values to add the sample's
 * gradient into a buffer. Each call picks an AVX2 or a plain build of the same loops, using a
 * processor check made once.
 */
#include "train/float_network.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "train/output_partials.h"

namespace {

// The passes are compiled twice, for AVX2 and for any x86-64, from the same
// inlined loops, and each call takes the version the processor runs.
#define ALWAYS_INLINE inline __attribute__((always_inline))
#define AVX2_FUNCTION __attribute__((target("avx2")))

bool processorHasAvx2() {
  // The check runs at the first call, and later calls return the stored answer; __builtin_cpu_init
  // fills the processor data that __builtin_cpu_supports reads.
  static const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return bool(__builtin_cpu_supports("avx2"));
  }();
  return hasAvx2;
}

ALWAYS_INLINE void addRow(float* __restrict values, const float* __restrict row) {
  for (int i = 0; i < NNUE_HIDDEN; ++i) values[i] += row[i];
}

// Written as selects and a mask rather than branches, so that the loops over
// the hidden units vectorise.
ALWAYS_INLINE float activation(float hidden) {
  // A squared clipped linear unit: 0.5 gives 0.25, -0.2 gives 0 and 1.3 gives 1.
  float clipped = hidden < 0.0f ? 0.0f : hidden;
  clipped = clipped > 1.0f ? 1.0f : clipped;
  return clipped * clipped;
}

// The sum is reassociated into vector lanes (floating-point addition is not
// associative, so the compiler does so only when told).
ALWAYS_INLINE float halfOutput(const float* __restrict hidden, const float* __restrict weights) {
  float sum = 0;
#pragma omp simd reduction(+ : sum)
  for (int i = 0; i < NNUE_HIDDEN; ++i) sum += activation(hidden[i]) * weights[i];
  return sum;
}

ALWAYS_INLINE void addScaledActivations(const float* __restrict hidden, float scale, float* __restrict target) {
  for (int i = 0; i < NNUE_HIDDEN; ++i) target[i] += scale * activation(hidden[i]);
}

// d output / d hidden value for one half, in raw output units: zero where
// the clamp is flat.
ALWAYS_INLINE void hiddenGradient(const float* __restrict hidden, const float* __restrict weights, float scale,
                                  float* __restrict gradient) {
  for (int i = 0; i < NNUE_HIDDEN; ++i) {
    float h = hidden[i];
    // On (0, 1) the activation is h squared, so its slope is 2h; the bitwise & keeps both tests
    // free of branches.
    float sloped = float((h > 0.0f) & (h < 1.0f));
    gradient[i] = sloped * scale * 2.0f * h * weights[i];
  }
}

void fillUniform(float* values, size_t count, float limit, std::mt19937_64& random) {
  std::uniform_real_distribution<float> uniform(-limit, limit);
  for (size_t i = 0; i < count; ++i) values[i] = uniform(random);
}

ALWAYS_INLINE float forwardPass(const FloatNetwork& network, const TrainingSample& sample, HiddenValues& hidden) {
  for (int perspective = 0; perspective < 2; ++perspective) {
    float* values = hidden.values[perspective];
    // Each perspective starts from the shared hidden bias and adds the feature row of each man as
    // seen from that side.
    std::copy(network.hiddenBias(), network.hiddenBias() + NNUE_HIDDEN, values);
    for (int man = 0; man < sample.menCount; ++man) addRow(values, network.featureRow(sample.rows[perspective][man]));
  }
  int mover = sample.sideToMove;
  // The side to move's values always meet the first half of the output weights and the other
  // side's values meet the second half, so the same weights serve either colour to move.
  float raw = network.outputBias() + halfOutput(hidden.values[mover], network.outputHalf(0)) +
              halfOutput(hidden.values[mover ^ 1], network.outputHalf(1));
  return OUTPUT_UNIT_CP * raw;
}

ALWAYS_INLINE void backwardPass(const FloatNetwork& network, const TrainingSample& sample, const HiddenValues& hidden,
                                float outputGradient, float* gradient) {
  // This is the chain rule through the final scaling, because the forward pass multiplied the raw
  // output by OUTPUT_UNIT_CP.
  float rawGradient = outputGradient * OUTPUT_UNIT_CP;
  // Gradients are added, never assigned, so the caller clears the buffer; hidden must come from
  // forward on this same sample and network.
  gradient[FloatNetwork::OUTPUT_BIAS] += rawGradient;
  float* biasGradient = gradient + FloatNetwork::HIDDEN_BIAS;
  alignas(64) float perspectiveGradient[NNUE_HIDDEN];
  for (int half = 0; half < 2; ++half) {
    int perspective = sample.sideToMove ^ half;
    const float* values = hidden.values[perspective];
    float* weightGradient = gradient + FloatNetwork::OUTPUT_WEIGHTS + half * NNUE_HIDDEN;
    addScaledActivations(values, rawGradient, weightGradient);
    hiddenGradient(values, network.outputHalf(half), rawGradient, perspectiveGradient);
    // Both perspectives share one hidden bias and one feature table, so each half adds its hidden
    // gradient into the same bias and into the rows of its own men.
    addRow(biasGradient, perspectiveGradient);
    for (int man = 0; man < sample.menCount; ++man) {
      addRow(gradient + FloatNetwork::FEATURE_WEIGHTS + size_t(sample.rows[perspective][man]) * NNUE_HIDDEN,
             perspectiveGradient);
    }
  }
}

AVX2_FUNCTION float forwardAvx2(const FloatNetwork& network, const TrainingSample& sample, HiddenValues& hidden) {
  return forwardPass(network, sample, hidden);
}

float forwardPlain(const FloatNetwork& network, const TrainingSample& sample, HiddenValues& hidden) {
  return forwardPass(network, sample, hidden);
}

AVX2_FUNCTION void backwardAvx2(const FloatNetwork& network, const TrainingSample& sample, const HiddenValues& hidden,
                                float outputGradient, float* gradient) {
  backwardPass(network, sample, hidden, outputGradient, gradient);
}

void backwardPlain(const FloatNetwork& network, const TrainingSample& sample, const HiddenValues& hidden,
                   float outputGradient, float* gradient) {
  backwardPass(network, sample, hidden, outputGradient, gradient);
}

void boundOutputPartials(FloatNetwork& network) {
  float* weights = network.outputHalf(0);
  const OutputPartialSums<float> sums(weights);
  float positiveScale[NNUE_OUTPUT_PARTIALS], negativeScale[NNUE_OUTPUT_PARTIALS];
  for (int partial = 0; partial < NNUE_OUTPUT_PARTIALS; ++partial) {
    float positive = sums.positive[partial], negative = -sums.negative[partial];
    // A partial whose positive weights sum to 1.5 times the budget gets a scale of 1/1.5, which
    // brings that sum down to the budget; sums within the budget keep a scale of 1.
    positiveScale[partial] = positive > OUTPUT_PARTIAL_BUDGET ? OUTPUT_PARTIAL_BUDGET / positive : 1.0f;
    negativeScale[partial] = negative > OUTPUT_PARTIAL_BUDGET ? OUTPUT_PARTIAL_BUDGET / negative : 1.0f;
  }
  for (int i = 0; i < 2 * NNUE_HIDDEN; ++i) {
    // The weights of both halves at the same hidden index fall in the same partial, and a zero
    // weight stays zero whichever scale it takes.
    int partial = outputPartialOf(i % NNUE_HIDDEN);
    weights[i] *= weights[i] > 0.0f ? positiveScale[partial] : negativeScale[partial];
  }
}

}  // namespace

float forward(const FloatNetwork& network, const TrainingSample& sample, HiddenValues& hidden) {
  return processorHasAvx2() ? forwardAvx2(network, sample, hidden) : forwardPlain(network, sample, hidden);
}

float evaluateCentipawns(const FloatNetwork& network, const TrainingSample& sample) {
  HiddenValues hidden;
  return forward(network, sample, hidden);
}

void backward(const FloatNetwork& network, const TrainingSample& sample, const HiddenValues& hidden,
              float outputGradient, float* gradient) {
  if (processorHasAvx2()) {
    backwardAvx2(network, sample, hidden, outputGradient, gradient);
  } else {
    backwardPlain(network, sample, hidden, outputGradient, gradient);
  }
}

void initialiseRandomly(FloatNetwork& network, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::fill(network.parameters.begin(), network.parameters.end(), 0.0f);
  // All other parameters, the biases among them, start at zero, and each weight is drawn uniformly
  // within plus or minus the square root of one over its fan-in.
  fillUniform(network.featureRow(0), size_t(NNUE_INPUTS) * NNUE_HIDDEN, std::sqrt(1.0f / NNUE_INPUTS), random);
  fillUniform(network.outputHalf(0), 2 * NNUE_HIDDEN, std::sqrt(1.0f / NNUE_HIDDEN), random);
}

void initialiseFromEngine(FloatNetwork& network, const NnueNetwork& engine) {
  std::fill(network.parameters.begin(), network.parameters.end(), 0.0f);
  for (int row = 0; row < NNUE_INPUTS; ++row) {
    float* target = network.featureRow(row);
    for (int i = 0; i < NNUE_HIDDEN; ++i) target[i] = float(engine.featureWeights[row][i]) / NNUE_QA;
  }
  // forward multiplies by OUTPUT_UNIT_CP, so the output weights and bias are divided by it along
  // with the engine's own quantisation factors.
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
  // Bounding after the clamp only shrinks magnitudes, so the clipped ranges still hold.
  boundOutputPartials(network);
}
