/*
 * Benchmarks the network's full accumulator refresh, its incremental update for one capture and
 * its evaluation, all on one fixed middlegame position. Update and evaluation each run on both the
 * scalar and the AVX2 path. The weights are random but drawn from a fixed seed, so no network file
 * is needed and every run measures the same numbers. One lazily built setup is shared by all
 * benchmarks, and its accumulator is the parent state that update and evaluate read.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "board/board.h"
#include "eval/network_file.h"
#include "eval/nnue_network.h"
#include "eval/nnue_vector.h"

namespace {

// A middlegame position with all kinds of pieces.
constexpr const char* BENCH_FEN = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

struct BenchSetup {
  std::unique_ptr<NnueNetwork> network = std::make_unique<NnueNetwork>();
  Board board;
  Accumulator accumulator;

  BenchSetup() {
    // Seed 7 gives the same weights on every run; feature weights lie in -64..64 and output
    // weights in -128..128.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> feature(-64, 64);
    std::uniform_int_distribution<int> output(-128, 128);
    for (auto& row : network->featureWeights) {
      for (int16_t& w : row) w = int16_t(feature(generator));
    }
    for (auto& half : network->outputWeights) {
      for (int16_t& w : half) w = int16_t(output(generator));
    }
    fillFeatureIndex(*network);
    // No file is read here, so the network is marked loaded by hand.
    network->loaded = true;
    initBoardTables();
    board.setFen(BENCH_FEN);
    network->refresh(board, accumulator);
  }
};

BenchSetup& setup() {
  // Function-local static: built on first use, so weights, board tables and the parent accumulator
  // are set up once for all benchmarks.
  static BenchSetup instance;
  return instance;
}

enum Path { SCALAR, VECTOR };

bool pathUnavailable(benchmark::State& state, Path path) {
  // Skipping with an error makes the AVX2 entries show as skipped on processors without AVX2.
  if (path == VECTOR && !vectorPathSupported()) {
    state.SkipWithError("no AVX2 on this processor");
    return true;
  }
  return false;
}

void refreshBench(benchmark::State& state) {
  BenchSetup& s = setup();
  // A local accumulator is refreshed so the shared parent accumulator stays as the other
  // benchmarks expect it.
  Accumulator accumulator;
  for (auto _ : state) {
    s.network->refresh(s.board, accumulator);
    benchmark::DoNotOptimize(accumulator);
  }
}

// The knight e5 takes on f7: one row out and one in for the mover, one out
// for the captured pawn, per half.
void updateBench(benchmark::State& state, Path path) {
  if (pathUnavailable(state, path)) return;
  BenchSetup& s = setup();
  Accumulator child;
  for (auto _ : state) {
    if (path == VECTOR) {
      s.network->updateVector(s.accumulator, child, WHITE_KNIGHT, 36, 45, BLACK_PAWN, 45, EMPTY);
    } else {
      s.network->updateScalar(s.accumulator, child, WHITE_KNIGHT, 36, 45, BLACK_PAWN, 45, EMPTY);
    }
    benchmark::DoNotOptimize(child);
  }
}

void evaluateBench(benchmark::State& state, Path path) {
  if (pathUnavailable(state, path)) return;
  BenchSetup& s = setup();
  for (auto _ : state) {
    int32_t score = path == VECTOR ? s.network->evaluateVector(s.accumulator, WHITE)
                                   : s.network->evaluateScalar(s.accumulator, WHITE);
    benchmark::DoNotOptimize(score);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(refreshBench)->Name("NnueRefresh");
BENCHMARK_CAPTURE(updateBench, scalar, SCALAR)->Name("NnueUpdate/scalar");
BENCHMARK_CAPTURE(updateBench, avx2, VECTOR)->Name("NnueUpdate/avx2");
BENCHMARK_CAPTURE(evaluateBench, scalar, SCALAR)->Name("NnueEvaluate/scalar");
BENCHMARK_CAPTURE(evaluateBench, avx2, VECTOR)->Name("NnueEvaluate/avx2");
