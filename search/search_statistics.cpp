/*
 * Sums the per-ply node counters over the stack, and turns a node count and elapsed milliseconds
 * into a per-second rate capped at the int32 maximum.
 */
#include "search/search_statistics.h"

#include <algorithm>
#include <limits>

uint64_t totalNodes(const Engine& engine) {
  uint64_t nodes = 0;
  for (const SearchPly& ply : engine.plies) nodes += ply.nodes;
  return nodes;
}

int32_t nodesPerSecond(uint64_t nodes, int64_t elapsedMs) {
  if (elapsedMs <= 0) return 0;
  uint64_t rate = nodes * 1000 / uint64_t(elapsedMs);
  return int32_t(std::min<uint64_t>(rate, std::numeric_limits<int32_t>::max()));
}
