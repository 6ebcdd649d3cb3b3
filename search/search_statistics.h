#pragma once

#include <cstdint>

#include "search/engine.h"

// Moves made by the current search, summed over the stack.
uint64_t totalNodes(const Engine& engine);
// Nodes per second over `elapsedMs`; 0 when no time has passed.
int32_t nodesPerSecond(uint64_t nodes, int64_t elapsedMs);
