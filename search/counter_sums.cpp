/*
 * Sums the per-ply search counters into one total. counterSums starts from zero and adds each of
 * the engine's plies, passing every SearchPly where a SearchCounters is expected.
 */
#include "search/counter_sums.h"

#include <cstddef>
#include <iterator>

void addCounters(SearchCounters& sum, const SearchCounters& counters) {
  sum.nodes += counters.nodes;
  sum.qNodes += counters.qNodes;
  sum.nullMoveNodes += counters.nullMoveNodes;
  sum.failHighs += counters.failHighs;
  sum.failHighsFirst += counters.failHighsFirst;
  sum.betaEfficiency += counters.betaEfficiency;
  sum.ttHits += counters.ttHits;
  sum.ttMisses += counters.ttMisses;
  sum.tbHits += counters.tbHits;
  // resultCount is added element by element, with the length taken from the array's own size.
  for (size_t type = 0; type < std::size(sum.resultCount); type++) sum.resultCount[type] += counters.resultCount[type];
  sum.zeroWindowSearches += counters.zeroWindowSearches;
  sum.researches += counters.researches;
  sum.evalCalls += counters.evalCalls;
  sum.fullEvals += counters.fullEvals;
  sum.scoredMoves += counters.scoredMoves;
  sum.unscoredMoves += counters.unscoredMoves;
  sum.checkExtensions += counters.checkExtensions;
}

SearchCounters counterSums(const Engine& engine) {
  // Value-initialisation makes every counter start at zero.
  SearchCounters sum{};
  for (const SearchPly& ply : engine.plies) addCounters(sum, ply);
  return sum;
}
