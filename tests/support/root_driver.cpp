/*
 * Runs the engine's search entry points directly on the calling thread for tests. The results are
 * read back from the engine's per-ply state.
 */
#include "support/root_driver.h"

#include "search/root_search.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_start.h"
#include "search/search_statistics.h"

RootResult searchToDepth(Engine& engine, int depth) {
  engine.maxDepth = depth;
  engine.timeController->start(NO_MOVE, 0, 0);
  searchRoot(engine);
  const SearchPly& root = engine.plies[0];
  // The best move is the first move of the root's principal variation, or NO_MOVE when that line
  // is empty.
  return {root.pvLength > 0 ? root.pv[0] : NO_MOVE, root.pvScore, totalNodes(engine)};
}

int searchBelowRoot(Engine& engine, int alpha, int beta, int depth) {
  startSearch(engine);
  engine.iterationDepth = depth;
  engine.plies[0].onPv = false;
  // Accumulator 1 is refreshed from the root board, since ply 1 is searched here without a move
  // having been made into it.
  nnueNetwork.refresh(*engine.rootBoard, engine.accumulators[1]);
  // Depth is given in plies and scaled by ONE_PLY into the search's depth units.
  return search(engine.plies[1], alpha, beta, ONE_PLY * depth);
}
