#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "train/float_network.h"
#include "train/training_loss.h"

// Computes the loss and its gradient over a batch on several threads: each
// thread takes an equal share of the batch into a gradient buffer of its own,
// and the buffers are summed at the end.
class BatchGradient {
 public:
  explicit BatchGradient(int threads);

  // The summed loss of the batch's samples (samples[i] for i in `batch`);
  // gradient() then holds the summed gradient (not divided by the count).
  double compute(const FloatNetwork& network, const std::vector<TrainingSample>& samples,
                 std::span<const uint32_t> batch, const LossSettings& settings);

  const std::vector<float>& gradient() const { return buffers_[0]; }

 private:
  std::vector<std::vector<float>> buffers_;  // one per thread, FloatNetwork layout
};

// The mean loss over all samples, on one thread.
double meanLoss(const FloatNetwork& network, const std::vector<TrainingSample>& samples, const LossSettings& settings);
