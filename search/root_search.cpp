#include "search/root_search.h"

#include <algorithm>

#include "protocol/protocol.h"
#include "search/extend_pv.h"
#include "search/root_iterations.h"
#include "search/root_reports.h"
#include "search/search_start.h"

namespace {

// A line that has been final since depth D ends the search once depth D + 3
// is complete.
constexpr int ITERATIONS_AFTER_FINAL_SCORE = 2;

int wantedLines(const Engine& engine) { return std::max(1, int(engine.protocol->multiPV)); }

void clearLines(Engine& engine) {
  for (PrincipalVariation& line : engine.lines) {
    line.terminal = false;
    line.pvLength = 0;
  }
  engine.lineCount = 0;
}

// Lengthens a line that is not final from the table and reports it when that
// made it longer.
void lengthenLine(Engine& engine) {
  SearchPly& root = engine.plies[0];
  int length = root.pvLength;
  extendPv(engine);
  if (root.pvLength > length) notifyListeners(engine, root, 0);
}

}  // namespace

void searchRoot(Engine& engine) {
  startSearch(engine);
  int lines = wantedLines(engine);
  if (lines != 1) clearLines(engine);
  int lastDepth = std::min(engine.maxDepth, DEFAULT_MAX_DEPTH);
  SearchPly& root = engine.plies[0];
  int previous = 0;
  int finalSince = 0;  // 0: the line has not been final yet
  engine.iterationDepth = 1;
  for (int depth = 1; depth <= lastDepth; depth++) {
    engine.iterationDepth = depth;
    if (lines == 1) {
      int result;
      if (!searchSingleLineIteration(engine, depth, previous, result)) return;
      previous = result;
    } else if (!searchMultiLineIteration(engine, depth, lines)) {
      return;
    }
    if (engine.stopFlag) return;
    if (lines == 1) {
      if (root.terminal) {
        if (finalSince == 0) finalSince = depth;
        if (depth - finalSince > ITERATIONS_AFTER_FINAL_SCORE) return;
      } else {
        lengthenLine(engine);
      }
    }
    engine.timeController->iterationDone(depth, root.pv[0]);
    handOverLine(engine);
  }
}
