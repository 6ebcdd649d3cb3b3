/*
 * Builds the blended training target of a sample and scores one network output against it, giving
 * the squared error and its gradient.
 */
#include "train/training_loss.h"

#include <cmath>

namespace {

float sigmoid(float x) { return 1.0f / (1.0f + std::exp(-x)); }

}  // namespace

float targetOf(const TrainingSample& sample, const LossSettings& settings) {
  return settings.lambda * sample.result + (1.0f - settings.lambda) * sigmoid(float(sample.score) / settings.scale);
}

PositionLoss positionLoss(float outputCentipawns, float target, float scale) {
  float predicted = sigmoid(outputCentipawns / scale);
  float error = predicted - target;
  // Chain rule: 2 * error times the sigmoid slope p(1 - p), divided by scale.
  return {error * error, 2.0f * error * predicted * (1.0f - predicted) / scale};
}
