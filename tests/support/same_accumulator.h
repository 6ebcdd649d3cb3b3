#pragma once

#include <cstring>

#include "eval/nnue_network.h"

// Whether two accumulators hold the same values, byte for byte.
inline bool sameAccumulator(const Accumulator& a, const Accumulator& b) {
  return std::memcmp(&a, &b, sizeof(Accumulator)) == 0;
}
