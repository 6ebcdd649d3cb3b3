/*
 * Runs the training loop: for each remaining epoch it shuffles the training indices and cuts them
 * into batches, and for each batch BatchGradient sums the gradient, which is averaged, fed to one
 * AdamW step and followed by a clip to the file's range. RunClock counts positions done and left
 * to print throttled progress with a time estimate. After each epoch the validation loss is
 * measured and epochsDone advanced, then the checkpoint is saved and the network exported,
 * stopping at the first failure.
 */
#include "train/trainer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <span>

#include "train/batch_gradient.h"
#include "train/network_export.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double PROGRESS_INTERVAL_SECONDS = 5.0;
// Each epoch's generator seed is seed + stride * (epoch + 1), so a resumed run redraws the same
// order for the same epoch and each epoch gets its own seed.
constexpr uint64_t EPOCH_SEED_STRIDE = 0x9E3779B97F4A7C15ull;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

template <typename... Values>
std::string formatted(const char* format, Values... values) {
  // Longer output is cut to 199 characters by snprintf.
  char text[200];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string durationText(double seconds) {
  long whole = long(seconds);
  char text[40];
  // E.g. 3725 seconds gives 1h02m05s.
  std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

std::vector<uint32_t> shuffledOrder(size_t count, uint64_t seed, uint32_t epoch) {
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::mt19937_64 random(seed + EPOCH_SEED_STRIDE * (epoch + 1));
  std::shuffle(order.begin(), order.end(), random);
  return order;
}

// What the run has done so far, for the progress lines.
struct RunClock {
  Clock::time_point start = Clock::now();
  double lastPrint = 0;  // seconds since the start
  uint64_t positionsDone = 0;
  uint64_t positionsLeft = 0;

  // The 1e-9 floor avoids a division by zero right at the start.
  double rate() const { return double(positionsDone) / std::max(secondsSince(start), 1e-9); }
  bool printDue() {
    // True at most once per five seconds; lastPrint records when a line was last allowed.
    if (secondsSince(start) - lastPrint < PROGRESS_INTERVAL_SECONDS) return false;
    lastPrint = secondsSince(start);
    return true;
  }
  // Time left assumes the overall rate so far, floored at one position per second.
  std::string progress(double trainLoss, double validationLoss) const {
    return formatted("%.0f positions/s  train loss %.6f  validation loss %.6f", rate(), trainLoss, validationLoss) +
           "  time left " + durationText(double(positionsLeft) / std::max(rate(), 1.0));
  }
};

// One AdamW step on the mean gradient of the batch, then the clip to the
// file's range. Returns the batch's summed loss.
double stepOnBatch(const TrainSettings& settings, const TrainingSet& set, std::span<const uint32_t> batch,
                   float learningRate, BatchGradient& batchGradient, std::vector<float>& meanGradient,
                   TrainingState& state) {
  double lossSum = batchGradient.compute(state.network, set.training, batch, settings.loss);
  // Scaling by the actual batch size keeps the short last batch's gradient a true mean.
  const float scale = 1.0f / float(batch.size());
  const std::vector<float>& sum = batchGradient.gradient();
  for (size_t i = 0; i < sum.size(); ++i) meanGradient[i] = sum[i] * scale;
  state.optimizer.step(state.network.parameters, meanGradient, learningRate, settings.optimizer);
  // Clipping after every step, not only at export, lets the optimizer continue from weights inside
  // the file's limits.
  clipToFileRange(state.network);
  return lossSum;
}

std::string finishEpoch(const TrainSettings& settings, const TrainingState& state, const ProgressPrinter& print) {
  // The checkpoint is written before the export, so a refused export still leaves a checkpoint of
  // the finished epoch.
  if (!settings.checkpointPath.empty() && !saveCheckpoint(state, settings.checkpointPath)) {
    return "cannot write the checkpoint " + settings.checkpointPath;
  }
  if (settings.outputPath.empty()) return "";
  QuantisationReport report = exportNetwork(state.network, settings.outputPath);
  if (!report.error.empty()) return "export refused: " + report.error;
  print("exported " + settings.outputPath + ": " + describe(report));
  return "";
}

}  // namespace

std::string train(const TrainSettings& settings, const TrainingSet& set, TrainingState& state,
                  const ProgressPrinter& print) {
  const size_t count = set.training.size();
  if (count == 0) return "no training positions";
  // Rounds up: 100000 positions at batch 16384 give 7 batches, the last holding 1696.
  const uint64_t batchesPerEpoch = (count + settings.batchSize - 1) / settings.batchSize;
  const uint64_t totalBatches = batchesPerEpoch * settings.epochs;
  BatchGradient batchGradient(settings.threads);
  std::vector<float> meanGradient(FloatNetwork::SIZE);
  RunClock clock;
  // On resume only the epochs not yet done count; min keeps a checkpoint past settings.epochs from
  // wrapping the subtraction.
  clock.positionsLeft = uint64_t(settings.epochs - std::min(state.epochsDone, settings.epochs)) * count;
  // Measured once before training so the first progress lines have a validation value.
  double validationLoss = meanLoss(state.network, set.validation, settings.loss);
  for (uint32_t epoch = state.epochsDone; epoch < settings.epochs; ++epoch) {
    std::vector<uint32_t> order = shuffledOrder(count, settings.seed, epoch);
    double epochLoss = 0;
    for (uint64_t batch = 0; batch < batchesPerEpoch; ++batch) {
      size_t begin = batch * settings.batchSize;
      std::span<const uint32_t> indices(order.data() + begin, std::min<size_t>(settings.batchSize, count - begin));
      // Progress counts batches over the whole run, not the epoch, so the cosine falls across all
      // epochs and a resumed run picks it up where it was.
      double progress = double(epoch * batchesPerEpoch + batch) / double(totalBatches);
      epochLoss += stepOnBatch(settings, set, indices, settings.schedule.rateAt(epoch, progress), batchGradient,
                               meanGradient, state);
      clock.positionsDone += indices.size();
      clock.positionsLeft -= indices.size();
      if (clock.printDue()) {
        // The train loss shown is the running mean over the positions done so far in this epoch.
        print(formatted("epoch %u batch %llu/%llu  ", epoch + 1, (unsigned long long)(batch + 1),
                        (unsigned long long)batchesPerEpoch) +
              clock.progress(epochLoss / double(begin + indices.size()), validationLoss));
      }
    }
    validationLoss = meanLoss(state.network, set.validation, settings.loss);
    // Set before finishEpoch so the saved checkpoint resumes at the next epoch.
    state.epochsDone = epoch + 1;
    print(formatted("epoch %u done  ", epoch + 1) + clock.progress(epochLoss / double(count), validationLoss));
    std::string problem = finishEpoch(settings, state, print);
    if (!problem.empty()) return problem;
  }
  return "";
}
