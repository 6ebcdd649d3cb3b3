/*
 * Turns the benchmark's perft outcome into an exit status, holding the engine's search lock for
 * the whole run.
 */
#include "tools/profile_run.h"

#include <mutex>

#include "protocol/protocol.h"
#include "search/engine.h"

int runProfile(Protocol& frontEnd, int depth) {
  Engine& engine = *frontEnd.engine;
  engine.useTablebases = false;
  engine.stop();
  std::lock_guard lock(engine.searchLock);
  return runBenchmark(frontEnd, depth).perftPassed ? 0 : EXIT_PERFT_FAILED;
}
