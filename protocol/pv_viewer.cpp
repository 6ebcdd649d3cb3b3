/*
 * Turns each new principal variation into a search report. A line whose moves, score and iteration
 * depth match the last one reported is skipped. Otherwise newPV collects the node total and
 * elapsed time, sends an exact-bound report, and then stores the line and depth for the next
 * comparison.
 */
#include "protocol/pv_viewer.h"

#include <algorithm>

#include "protocol/protocol.h"
#include "search/engine.h"
#include "search/score.h"
#include "search/search_statistics.h"

PVViewer::PVViewer(Engine& engine, Protocol& protocol) : engine(engine), protocol(protocol) {}

bool PVViewer::repeatsLastLine(const PrincipalVariation& pv) const {
  // The lengths are compared first, so std::equal reads only pvLength moves of each line; the
  // multiPv number plays no part.
  return pv.pvLength == lastPV.pvLength && pv.pvScore == lastPV.pvScore && engine.iterationDepth == lastDepth &&
         std::equal(pv.pv, pv.pv + pv.pvLength, lastPV.pv);
}

void PVViewer::newPV(const PrincipalVariation& pv, int32_t multiPv) {
  if (repeatsLastLine(pv)) return;
  uint64_t nodes = totalNodes(engine);
  int64_t elapsed = engine.timeController->elapsed();
  protocol.sendPV(int32_t(elapsed), engine.iterationDepth, engine.selDepth, nodes, nodesPerSecond(nodes, elapsed),
                  BOUND_EXACT, multiPv, pv);
  // The line is stored only after a report is sent, so a skipped repeat leaves the stored line
  // unchanged.
  lastPV = pv;
  lastDepth = engine.iterationDepth;
}
