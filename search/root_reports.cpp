/*
 * Sends search progress out: new lines to the registered listeners, the current root move with
 * node count and speed to the protocol, and, between iterations, the root line to each ply as its
 * next PV move.
 */
#include "search/root_reports.h"

#include "protocol/protocol.h"
#include "protocol/pv_listener.h"
#include "search/search_statistics.h"

namespace {

constexpr int64_t PROGRESS_REPORT_DELAY_MS = 500;

}  // namespace

void notifyListeners(Engine& engine, const PrincipalVariation& line, int32_t multiPv) {
  for (int i = 0; i < engine.listenerCount; i++) engine.listeners[i]->newPV(line, multiPv);
}

void reportCurrentMove(Engine& engine, Move move, int32_t depth) {
  uint64_t nodes = totalNodes(engine);
  int32_t nps = nodesPerSecond(nodes, engine.timeController->elapsed());
  const SearchPly& root = engine.plies[0];
  // The move number is movesSearched + 1 because the root's counter rises only after its move has
  // been reported.
  engine.protocol->sendCurrentMove(move, root.movesSearched + 1, depth, engine.selDepth, nodes, nps);
}

void reportCurrentMoveAfterDelay(Engine& engine, Move move, int32_t depth) {
  if (engine.timeController->elapsed() > PROGRESS_REPORT_DELAY_MS) reportCurrentMove(engine, move, depth);
}

void handOverLine(Engine& engine) {
  const SearchPly& root = engine.plies[0];
  for (int p = 0; p < MAX_PLY; p++) engine.plies[p].pvMove = p < root.pvLength ? root.pv[p] : NO_MOVE;
}
