#pragma once

#include <cstdint>

#include "train/float_network.h"

// A random float network whose hidden units are mostly inside the clamp's
// sloped part (hidden bias `hiddenBias`) and whose output weights are
// `outputFactor` times the random start's, so that scores reach hundreds of
// centipawns and every parameter group matters.
FloatNetwork livelyNetwork(uint64_t seed, float hiddenBias = 0.3f, float outputFactor = 8.0f);
