#pragma once

#include <algorithm>
#include <cstdint>

// Parameters reach the search unchecked from the ini file and the GUI. Depth,
// extension and reduction parameters are clamped where they are used so that
// a depth plus a few of them can never overflow an int; within this limit
// every sensible value passes unchanged.
constexpr int32_t DEPTH_PARAMETER_LIMIT = 1 << 20;

inline int32_t depthParameter(int32_t value) {
  return std::clamp(value, -DEPTH_PARAMETER_LIMIT, DEPTH_PARAMETER_LIMIT);
}
