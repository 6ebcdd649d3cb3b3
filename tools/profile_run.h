#pragma once

#include "tools/benchmark.h"

class Protocol;

constexpr int EXIT_PERFT_FAILED = 1;

// The "-profile" run after start-up has built the front end, sized the
// transposition table and loaded the books: switches the tablebases off,
// stops the engine and runs the benchmark under its searchLock. Returns the
// exit status: 0, or EXIT_PERFT_FAILED when a perft check found a wrong
// count. `depth` is the benchmark's search depth.
int runProfile(Protocol& frontEnd, int depth = BENCHMARK_DEPTH);
