#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// AdamW: Adam with weight decay applied to the weights directly (decoupled
// from the gradient), with bias-corrected moments.
struct AdamWSettings {
  float beta1 = 0.9f;
  float beta2 = 0.999f;
  float epsilon = 1e-8f;
  float weightDecay = 0.01f;
};

struct AdamW {
  // Invariant: both moments have one entry per parameter; `steps` counts the
  // steps taken, for the bias correction.
  std::vector<float> firstMoment;
  std::vector<float> secondMoment;
  uint64_t steps = 0;

  explicit AdamW(size_t parameterCount = 0) : firstMoment(parameterCount), secondMoment(parameterCount) {}

  // One step on `parameters` with the mean gradient of a batch.
  void step(std::vector<float>& parameters, const std::vector<float>& gradient, float learningRate,
            const AdamWSettings& settings);
};
