#include "tools/benchmark.h"

#include <cstdio>

#include "board/clock.h"
#include "board/perft.h"
#include "protocol/protocol.h"
#include "search/engine.h"
#include "search/history_table.h"
#include "search/root_search.h"
#include "search/search_statistics.h"
#include "search/transposition_table.h"
#include "tools/benchmark_positions.h"

namespace {

constexpr double MS_PER_SECOND = 1000.0;
// The benchmark searches in a table of the default "Hash" size whatever the
// setting, as the node count depends on the table's size.
constexpr int32_t BENCHMARK_HASH_MB = 64;

// Gives the transposition table the benchmark's size for the lifetime of the
// object and its previous size (empty) afterwards. When an allocation fails
// the table keeps the size it has (the failure is reported on standard error).
class BenchmarkTableSize {
 public:
  BenchmarkTableSize() : previousBits_(transpositionTable.bits()) {
    int bits = TranspositionTable::bitsForHash(BENCHMARK_HASH_MB);
    resized_ = bits != previousBits_ && transpositionTable.resize(bits);
  }
  ~BenchmarkTableSize() {
    if (resized_) transpositionTable.resize(previousBits_);
  }
  BenchmarkTableSize(const BenchmarkTableSize&) = delete;
  BenchmarkTableSize& operator=(const BenchmarkTableSize&) = delete;

 private:
  int previousBits_;
  bool resized_;
};

bool runPerftChecks(Board& board) {
  bool passed = true;
  for (const PerftCase& check : BUILT_IN_PERFT_CHECKS)
    passed = perftCheck(board, check.fen, check.depth, check.expected) && passed;
  return passed;
}

// Searches one benchmark position as a move decision would after its book
// and game-end steps, from empty tables and without a game before it.
// Returns the nodes searched.
uint64_t searchPosition(Engine& engine, const char* fen) {
  if (!engine.rootBoard->setFen(fen)) {
    std::fprintf(stderr, "Ungültige FEN, Stellung übersprungen: %s\r\n", fen);
    return 0;
  }
  engine.history->clear();
  historyTable.clear();
  std::fprintf(stderr, "%s\r\n", engine.rootBoard->toFen().c_str());
  transpositionTable.clear();
  engine.bookMoves.count = 0;
  engine.stopFlag = false;
  engine.timeController->start(NO_MOVE, 0, 0);
  searchRoot(engine);
  return totalNodes(engine);
}

}  // namespace

uint64_t searchBenchmarkPositions(Engine& engine, int depth) {
  BenchmarkTableSize tableSize;
  engine.maxDepth = depth;
  uint64_t nodes = 0;
  for (const char* fen : BENCHMARK_POSITIONS) nodes += searchPosition(engine, fen);
  return nodes;
}

BenchmarkResult runBenchmark(Protocol& frontEnd) { return runBenchmark(frontEnd, BENCHMARK_DEPTH); }

BenchmarkResult runBenchmark(Protocol& frontEnd, int depth) {
  Engine& engine = *frontEnd.engine;
  TimeController* previousController = engine.timeController;
  int32_t previousMaxDepth = engine.maxDepth;
  frontEnd.useController(frontEnd.unlimitedController);
  transpositionTable.clear();

  BenchmarkResult result{runPerftChecks(*engine.rootBoard), 0};
  int64_t start = nowMs();
  result.nodes = searchBenchmarkPositions(engine, depth);
  int64_t elapsed = nowMs() - start;
  std::fprintf(stderr, "time: \t %d ms\r\n", int(elapsed));
  std::fprintf(stderr, "nodes: \t %lld\r\n", static_cast<long long>(result.nodes));
  std::fprintf(stderr, "nps: \t %.0lf\r\n", double(result.nodes) * MS_PER_SECOND / double(elapsed));

  engine.timeController = previousController;
  engine.maxDepth = previousMaxDepth;
  return result;
}
