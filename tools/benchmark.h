#pragma once

#include <cstdint>

class Engine;
class Protocol;

// The benchmark searches its positions to this depth.
constexpr int BENCHMARK_DEPTH = 9;

// What a benchmark run found. `nodes`, the node count of its searches, is
// the engine's behaviour signature: for a given network and parameters it
// depends on the search and evaluation code alone (not on the inference path,
// "Hash", the books, the clock or earlier searches), so a change of search
// behaviour shows as a change of this number.
struct BenchmarkResult {
  bool perftPassed;  // every perft check found its expected count
  uint64_t nodes;
};

// The fixed benchmark on the front end's engine, on the calling thread: the
// built-in perft checks, then the benchmark positions searched to
// BENCHMARK_DEPTH (searchBenchmarkPositions), then the time, the node count
// and the speed, all on standard error; the search reports go to the front
// end as in any search. The engine's time controller and depth limit are as
// before afterwards, and the root position is the last benchmark position.
// The caller has stopped the search and holds the engine's searchLock.
BenchmarkResult runBenchmark(Protocol& frontEnd);

// The same with the positions searched to `depth` plies.
BenchmarkResult runBenchmark(Protocol& frontEnd, int depth);

// The searches of the benchmark: each benchmark position, its FEN printed on
// standard error first, searched to `depth` plies from an empty game history,
// empty transposition and history tables and no pending stop. Each search is
// the move decision without its book step and game-end announcements, so the
// books neither decide a position nor bias its root moves. The searches use a
// table of the default "Hash" size (64 MB) whatever "Hash" says: a table of
// another size gets that size for them and its own size back, empty,
// afterwards. Leaves the depth limit at `depth`; the engine's time controller
// must be one that never ends a search. Returns the nodes searched.
uint64_t searchBenchmarkPositions(Engine& engine, int depth);
