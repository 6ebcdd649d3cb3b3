/*
 * Sums loss and gradient over a batch by splitting the batch among threads, each with its own
 * buffer, then folding the buffers into the first one. meanLoss evaluates every sample on one
 * thread and computes no gradient.
 */
#include "train/batch_gradient.h"

#include <algorithm>
#include <thread>

namespace {

double accumulateShare(const FloatNetwork& network, const std::vector<TrainingSample>& samples,
                       std::span<const uint32_t> share, const LossSettings& settings, std::vector<float>& gradient) {
  // backward adds into the buffer, so the buffer is cleared for each batch, and the loss sum is
  // kept in double.
  std::fill(gradient.begin(), gradient.end(), 0.0f);
  HiddenValues hidden;
  double lossSum = 0;
  for (uint32_t index : share) {
    const TrainingSample& sample = samples[index];
    float output = forward(network, sample, hidden);
    PositionLoss loss = positionLoss(output, targetOf(sample, settings), settings.scale);
    lossSum += loss.loss;
    backward(network, sample, hidden, loss.outputGradient, gradient.data());
  }
  return lossSum;
}

}  // namespace

BatchGradient::BatchGradient(int threads)
    : buffers_(size_t(std::max(threads, 1)), std::vector<float>(FloatNetwork::SIZE)) {}

double BatchGradient::compute(const FloatNetwork& network, const std::vector<TrainingSample>& samples,
                              std::span<const uint32_t> batch, const LossSettings& settings) {
  const size_t threads = buffers_.size();
  std::vector<double> losses(threads);
  auto shareOf = [&](size_t t) {
    // Shares differ in size by at most one: a batch of 10 on 4 threads splits at 0, 2, 5, 7 and
    // 10.
    size_t begin = batch.size() * t / threads;
    size_t end = batch.size() * (t + 1) / threads;
    return batch.subspan(begin, end - begin);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) {
    // Each helper writes only its own losses slot and its own buffer, so no lock is needed; the
    // network and the samples are only read.
    helpers.emplace_back([&, t] { losses[t] = accumulateShare(network, samples, shareOf(t), settings, buffers_[t]); });
  }
  losses[0] = accumulateShare(network, samples, shareOf(0), settings, buffers_[0]);
  // The helpers are joined before the buffers are summed, or the sum could read a buffer that is
  // still being filled.
  for (std::thread& helper : helpers) helper.join();
  std::vector<float>& total = buffers_[0];
  for (size_t t = 1; t < threads; ++t) {
    const std::vector<float>& part = buffers_[t];
    for (size_t i = 0; i < total.size(); ++i) total[i] += part[i];
  }
  double lossSum = 0;
  for (double loss : losses) lossSum += loss;
  return lossSum;
}

double meanLoss(const FloatNetwork& network, const std::vector<TrainingSample>& samples, const LossSettings& settings) {
  // An empty set returns 0 rather than dividing by zero.
  if (samples.empty()) return 0;
  double lossSum = 0;
  for (const TrainingSample& sample : samples) {
    lossSum += positionLoss(evaluateCentipawns(network, sample), targetOf(sample, settings), settings.scale).loss;
  }
  return lossSum / double(samples.size());
}
