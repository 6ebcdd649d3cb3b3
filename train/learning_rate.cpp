/*
 * Gives the learning rate at a point of a run, by step decay or by a half-cosine fall.
 */
#include "train/learning_rate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

float LearningRateSchedule::rateAt(uint32_t epoch, double progress) const {
  if (kind == ScheduleKind::STEP) return base * std::pow(gamma, float(epoch / std::max(stepEpochs, 1u)));
  // Progress is clamped to 0..1; at 0.5 the share is finalShare + (1 - finalShare) / 2, e.g. 0.505
  // when finalShare is 0.01.
  double share =
      finalShare + (1.0 - finalShare) * 0.5 * (1.0 + std::cos(std::numbers::pi * std::clamp(progress, 0.0, 1.0)));
  return float(base * share);
}
