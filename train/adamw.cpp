/*
 * Applies one AdamW step: bias-corrected moving averages of the gradient and of its square scale
 * the update, and the weights shrink by a decay factor apart from the gradient.
 */
#include "train/adamw.h"

#include <cmath>

void AdamW::step(std::vector<float>& parameters, const std::vector<float>& gradient, float learningRate,
                 const AdamWSettings& settings) {
  // The step is counted first, so step 1 corrects by 1/(1-beta): with beta1 0.9, the first moment
  // 0.1g becomes g.
  ++steps;
  const float firstCorrection = 1.0f / (1.0f - std::pow(settings.beta1, float(steps)));
  const float secondCorrection = 1.0f / (1.0f - std::pow(settings.beta2, float(steps)));
  const float decay = 1.0f - learningRate * settings.weightDecay;
  for (size_t i = 0; i < parameters.size(); ++i) {
    float g = gradient[i];
    float m = firstMoment[i] = settings.beta1 * firstMoment[i] + (1.0f - settings.beta1) * g;
    float v = secondMoment[i] = settings.beta2 * secondMoment[i] + (1.0f - settings.beta2) * g * g;
    float update = (m * firstCorrection) / (std::sqrt(v * secondCorrection) + settings.epsilon);
    parameters[i] = parameters[i] * decay - learningRate * update;
  }
}
