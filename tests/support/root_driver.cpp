#include "support/root_driver.h"

#include "search/score.h"
#include "search/search.h"
#include "search/search_move.h"
#include "search/search_start.h"

namespace {

uint64_t totalNodes(const Engine& engine) {
  uint64_t nodes = 0;
  for (const SearchPly& ply : engine.plies) nodes += ply.nodes;
  return nodes;
}

int searchRootMove(Engine& engine, int alpha, int depth) {
  SearchPly& child = engine.plies[1];
  if (engine.plies[0].nodeType == BOUND_UPPER) return -search(child, -INFINITE_SCORE, -alpha, depth);
  int value = -search(child, -alpha - 1, -alpha, depth);
  if (value > alpha && value != -ABORT_SCORE) value = -search(child, -INFINITE_SCORE, -alpha, depth);
  return value;
}

void searchIteration(Engine& engine, int depth) {
  SearchPly& root = engine.plies[0];
  prepareRootPly(engine, depth, -INFINITE_SCORE, INFINITE_SCORE);
  int alpha = -INFINITE_SCORE;
  for (int i = 0; i < root.moves.count; i++) {
    Move move = root.moves.moves[i];
    recordSearchMove(root, move);
    root.onPv = move == root.pvMove;
    makeRecordedMove(root);
    int value = searchRootMove(engine, alpha, ONE_PLY * depth - ONE_PLY);
    engine.history->takeBack();
    if (value == -ABORT_SCORE) return;
    if (value > alpha) {
      extendLine(root, move, engine.plies[1], value);
      root.nodeType = BOUND_EXACT;
      alpha = value;
    }
    root.movesSearched++;
  }
}

void handOverLine(Engine& engine) {
  const SearchPly& root = engine.plies[0];
  for (int p = 0; p < MAX_PLY; p++) engine.plies[p].pvMove = p < root.pvLength ? root.pv[p] : NO_MOVE;
}

}  // namespace

RootResult searchToDepth(Engine& engine, int depth) {
  startSearch(engine);
  for (int d = 1; d <= depth; d++) {
    engine.iterationDepth = d;
    searchIteration(engine, d);
    handOverLine(engine);
  }
  const SearchPly& root = engine.plies[0];
  return {root.pvLength > 0 ? root.pv[0] : NO_MOVE, root.pvScore, totalNodes(engine)};
}

int searchBelowRoot(Engine& engine, int alpha, int beta, int depth) {
  startSearch(engine);
  engine.iterationDepth = depth;
  engine.plies[0].onPv = false;
  nnueNetwork.refresh(*engine.rootBoard, engine.accumulators[1]);
  return search(engine.plies[1], alpha, beta, ONE_PLY * depth);
}
