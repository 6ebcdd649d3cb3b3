#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/random_positions.h"
#include "support/temp_files.h"
#include "train/batch_gradient.h"
#include "train/checkpoint.h"
#include "train/trainer.h"

namespace {

// Settings for the small sets of these tests: two threads, so that the
// summing of the threads' gradients is exercised.
TrainSettings smallRun(uint32_t epochs, uint32_t batchSize) {
  TrainSettings settings;
  settings.epochs = epochs;
  settings.batchSize = batchSize;
  settings.threads = 2;
  settings.schedule.kind = ScheduleKind::COSINE;
  settings.schedule.base = 0.01f;
  settings.optimizer.weightDecay = 0;
  settings.loss = {0.0f, 400.0f};
  return settings;
}

std::unique_ptr<TrainingState> randomState(uint64_t seed) {
  auto state = std::make_unique<TrainingState>();
  initialiseRandomly(state->network, seed);
  return state;
}

const ProgressPrinter QUIET = [](const std::string&) {};

// Sixty-four positions with scores spread over +-600 centipawns are learnt
// until the loss almost vanishes: the forward pass, the gradient, the split
// over threads and the optimizer work together.
TEST(TrainFit, SmallSetIsLearnt) {
  TrainingSet set;
  set.training = randomSamples(64, 3);
  TrainSettings settings = smallRun(150, 64);
  auto state = randomState(1);
  double before = meanLoss(state->network, set.training, settings.loss);
  ASSERT_EQ(train(settings, set, *state, QUIET), "");
  double after = meanLoss(state->network, set.training, settings.loss);
  EXPECT_GT(before, 0.01);
  EXPECT_LT(after, 1e-6);
}

// A run stopped after two epochs and resumed from its checkpoint ends with
// exactly the parameters of an uninterrupted run: the checkpoint keeps the
// weights, the optimizer's moments and step count, and the epochs done.
TEST(TrainFit, ResumedRunEqualsUninterruptedRun) {
  TrainingSet set;
  set.training = randomSamples(96, 4);
  TrainSettings settings = smallRun(4, 32);
  // The rate halves every epoch, so a resumed run must know its epoch.
  settings.schedule = {ScheduleKind::STEP, 0.01f, 1, 0.5f};
  auto whole = randomState(2);
  ASSERT_EQ(train(settings, set, *whole, QUIET), "");

  TempDirectory directory;
  TrainSettings firstPart = settings;
  firstPart.epochs = 2;
  firstPart.checkpointPath = directory.path() + "/run.checkpoint";
  auto interrupted = randomState(2);
  ASSERT_EQ(train(firstPart, set, *interrupted, QUIET), "");
  auto resumed = std::make_unique<TrainingState>();
  ASSERT_EQ(loadCheckpoint(firstPart.checkpointPath, *resumed), "");
  EXPECT_EQ(resumed->epochsDone, 2u);
  ASSERT_EQ(train(settings, set, *resumed, QUIET), "");
  EXPECT_EQ(resumed->network.parameters, whole->network.parameters);
  EXPECT_EQ(resumed->optimizer.steps, whole->optimizer.steps);
}

}  // namespace
