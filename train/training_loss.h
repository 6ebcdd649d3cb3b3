#pragma once

#include "train/training_sample.h"

// The loss of one position: squared error between sigmoid(output / scale)
// and the target lambda * result + (1 - lambda) * sigmoid(score / scale),
// output and score in centipawns from the side to move's view.
struct LossSettings {
  float lambda = 0.5f;
  float scale = 400.0f;
};

struct PositionLoss {
  float loss;
  float outputGradient;  // d loss / d output in centipawns
};

float targetOf(const TrainingSample& sample, const LossSettings& settings);

PositionLoss positionLoss(float outputCentipawns, float target, float scale);
