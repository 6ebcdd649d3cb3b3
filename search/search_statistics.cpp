#include "search/search_statistics.h"

#include <algorithm>
#include <iterator>
#include <limits>

uint64_t totalNodes(const Engine& engine) {
  uint64_t nodes = 0;
  for (const SearchPly& ply : engine.plies) nodes += ply.nodes;
  return nodes;
}

SearchCounters totalCounters(const Engine& engine) {
  SearchCounters total{};
  for (const SearchCounters& ply : engine.plies) {
    total.nodes += ply.nodes;
    total.qNodes += ply.qNodes;
    total.nullMoveNodes += ply.nullMoveNodes;
    total.failHighs += ply.failHighs;
    total.failHighsFirst += ply.failHighsFirst;
    total.betaEfficiency += ply.betaEfficiency;
    total.ttHits += ply.ttHits;
    total.ttMisses += ply.ttMisses;
    total.tbHits += ply.tbHits;
    for (size_t i = 0; i < std::size(total.resultCount); i++) total.resultCount[i] += ply.resultCount[i];
    total.zeroWindowSearches += ply.zeroWindowSearches;
    total.researches += ply.researches;
    total.evalCalls += ply.evalCalls;
    total.fullEvals += ply.fullEvals;
    total.scoredMoves += ply.scoredMoves;
    total.unscoredMoves += ply.unscoredMoves;
    total.checkExtensions += ply.checkExtensions;
  }
  return total;
}

uint64_t totalTablebaseHits(const Engine& engine) {
  uint64_t hits = 0;
  for (const SearchPly& ply : engine.plies) hits += ply.tbHits;
  return hits;
}

int32_t nodesPerSecond(uint64_t nodes, int64_t elapsedMs) {
  if (elapsedMs <= 0) return 0;
  uint64_t rate = nodes * 1000 / uint64_t(elapsedMs);
  return int32_t(std::min<uint64_t>(rate, std::numeric_limits<int32_t>::max()));
}
