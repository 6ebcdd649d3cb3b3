/*
 * Measures move-generation speed by full perft counts: the start position to depth 6 and a
 * tactical middlegame to depth 5, one iteration each.
 */
#include <benchmark/benchmark.h>

#include "board/board.h"
#include "board/perft.h"

namespace {

// Leaves per second of a full perft, reported as the "leaves" rate.
void benchPerft(benchmark::State& state, const char* fen, int depth) {
  initBoardTables();
  Board board;
  board.setFen(fen);
  uint64_t leaves = 0;
  for (auto _ : state) {
    leaves = perft(board, depth);
    benchmark::DoNotOptimize(leaves);
  }
  // Leaves multiplied by iterations, flagged as a rate, is reported as leaves per second of
  // measured time.
  state.counters["leaves"] = benchmark::Counter(double(leaves) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(benchPerft, StartPositionDepth6, START_FEN, 6)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(benchPerft, KiwipeteDepth5, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
