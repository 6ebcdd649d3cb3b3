#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "train/adamw.h"
#include "train/checkpoint.h"
#include "train/learning_rate.h"
#include "train/training_loss.h"
#include "train/training_set.h"

struct TrainSettings {
  uint32_t epochs = 10;
  uint32_t batchSize = 16384;
  int threads = 2;
  uint64_t seed = 1;  // the shuffles
  LossSettings loss;
  LearningRateSchedule schedule;
  AdamWSettings optimizer;
  std::string checkpointPath;  // written after every epoch; empty for none
  std::string outputPath;      // the network file, exported after every epoch; empty for none
};

// Receives the progress lines: one about every five seconds, and a
// summary after every epoch.
using ProgressPrinter = std::function<void(const std::string& line)>;

// Trains `state` from its epochsDone up to settings.epochs: each epoch visits
// the training positions in a fresh order drawn from the seed and the epoch,
// in batches whose mean gradient makes one AdamW step, the weights clipped to
// the file's range after each; after each epoch the validation loss is
// printed, the checkpoint saved and the network exported. Returns an error
// text (a failed export or checkpoint), empty on success.
std::string train(const TrainSettings& settings, const TrainingSet& set, TrainingState& state,
                  const ProgressPrinter& print);
