/*
 * Measures search speed with the shipped network over the fixed benchmark positions, once on the
 * portable inference path and once on AVX2. Before each position the game history, the
 * transposition table and the history table are cleared, so no position's search is shaped by the
 * one searched before it. Both entries run one iteration and report the total nodes and the node
 * rate.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "board/board.h"
#include "eval/network_file.h"
#include "eval/nnue_network.h"
#include "eval/nnue_vector.h"
#include "search/engine.h"
#include "search/history_table.h"
#include "search/transposition_table.h"
#include "support/recording_protocol.h"
#include "support/root_driver.h"
#include "tools/benchmark_positions.h"

namespace {

constexpr int SEARCH_DEPTH = 9;

// Searches the thirteen benchmark positions to a fixed depth with the shipped
// network, each from empty tables, on one thread; `vector` picks the
// inference path. Reports the node count and nodes per second.
void searchBenchmarkPositions(benchmark::State& state, bool vector) {
  initBoardTables();
  if (readNetworkFile(ORVANE_SOURCE_DIR "/nets/orvane-default.nnue", nnueNetwork) != "") {
    state.SkipWithError("the shipped network did not load");
    return;
  }
  if (vector && !vectorPathSupported()) {
    state.SkipWithError("no AVX2 on this processor");
    return;
  }
  // The switch is on the global network, so the portable entry forces the scalar path even on
  // machines that have AVX2.
  nnueNetwork.useAvx2 = vector;
  RecordingProtocol protocol;
  auto engine = std::make_unique<Engine>(&protocol);
  engine->timeController = &protocol.unlimitedController;
  protocol.unlimitedController.engine = engine.get();
  uint64_t nodes = 0;
  for (auto _ : state) {
    for (const char* fen : BENCHMARK_POSITIONS) {
      engine->rootBoard->setFen(fen);
      engine->history->clear();
      transpositionTable.clear();
      historyTable.clear();
      nodes += searchToDepth(*engine, SEARCH_DEPTH).nodes;
    }
  }
  // kAvgIterations divides by the iteration count, here one, so nodes is the total over all
  // positions; kIsRate turns the same total into nodes per second.
  state.counters["nodes"] = benchmark::Counter(double(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nps"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(searchBenchmarkPositions, portable, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(searchBenchmarkPositions, avx2, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
