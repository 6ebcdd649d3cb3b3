#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "board/board.h"
#include "search/score.h"
#include "search/search_ply.h"
#include "search/transposition_table.h"

namespace {

// One probe and one store per random key, as a search node does, on a table
// of 2^bits buckets (2^21: the default 64 MB, far beyond the caches).
void benchProbeAndStore(benchmark::State& state) {
  transpositionTable.resize(int(state.range(0)));
  auto board = std::make_unique<Board>();
  auto searchPly = std::make_unique<SearchPly>();
  std::mt19937_64 random(12345);
  for (auto _ : state) {
    board->hash = random();
    int alpha = -INFINITE_SCORE, beta = INFINITE_SCORE, score = 0;
    int depth = int(board->hash >> 58) * ONE_PLY / 4;
    bool decided = transpositionTable.probe(*board, depth, alpha, beta, *searchPly, score);
    benchmark::DoNotOptimize(decided);
    transpositionTable.store(*board, BOUND_LOWER, int(board->hash & 0xFFF), int(board->hash >> 52) - 2048, depth, 3);
  }
  state.SetItemsProcessed(state.iterations());
  transpositionTable.resize(TranspositionTable::INITIAL_BITS);
}

BENCHMARK(benchProbeAndStore)->Arg(12)->Arg(21);

}  // namespace
