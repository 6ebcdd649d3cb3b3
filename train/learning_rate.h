#pragma once

#include <cstdint>

enum class ScheduleKind { STEP, COSINE };

// The learning rate over a run. STEP multiplies the base rate by `gamma`
// every `stepEpochs` epochs; COSINE falls from the base rate to
// base * finalShare along half a cosine over the whole run.
struct LearningRateSchedule {
  ScheduleKind kind = ScheduleKind::COSINE;
  float base = 0.001f;
  uint32_t stepEpochs = 10;
  float gamma = 0.1f;
  float finalShare = 0.01f;

  // The rate in `epoch` (from 0) when `progress` (0..1) of the run's batches
  // are done.
  float rateAt(uint32_t epoch, double progress) const;
};
