/*
 * Turns the search thread's callbacks into UCI output. Progress reports pass a quiet gate early in
 * each search, and current-move lines are throttled further. The final best move has three
 * outcomes: it is stored for "ponderhit" while pondering, held for "stop" in infinite or mate
 * searches, or written with its summary line. The held lines go under heldLock_ because the main
 * thread releases them.
 */
#include <mutex>

#include "board/clock.h"
#include "protocol/uci_gui.h"
#include "protocol/uci_lines.h"
#include "search/counter_sums.h"
#include "search/engine.h"
#include "search/search_statistics.h"

namespace {

// Search reports start once the search has made this many nodes or run this
// long, so short searches print only their result.
constexpr uint64_t QUIET_NODES = 999;
constexpr int64_t QUIET_MS = 999;
// Current-move lines come at most this often.
constexpr int64_t CURRENT_MOVE_INTERVAL_MS = 300;

}  // namespace

// Either threshold suffices: more than 999 nodes, or more than 999 ms on the time controller.
bool UciGUI::reportsDue(uint64_t nodes) const {
  return nodes > QUIET_NODES || engine->timeController->elapsed() > QUIET_MS;
}

void UciGUI::sendBestMove(Move best, Move reply) {
  if (ponder) {
    // The reply is stored before pendingBestMove, so a reader that loads pendingBestMove first and
    // finds it set also finds its reply.
    pendingReply_ = reply;
    pendingBestMove = best;
    return;
  }
  std::string summary =
      summaryLine(engine->iterationDepth, engine->selDepth, engine->timeController->elapsed(), totalNodes(*engine));
  std::string bestLine = bestMoveLine(best, reply);
  {
    std::lock_guard lock(heldLock_);
    // The flag test and both stores happen under one lock, so the releasing side sees both lines
    // or neither.
    if (holdUntilStop_) {
      heldSummary_ = summary;
      heldBestMove_ = bestLine;
      return;
    }
  }
  writeLine(summary);
  writeLine(bestLine);
}

void UciGUI::sendPV(int32_t timeMs, int32_t depth, int32_t selDepth, uint64_t nodes, int32_t nps, int32_t,
                    int32_t multiPv, const PrincipalVariation& pv) {
  if (!reportsDue(nodes)) return;
  writeLine(pvInfoLine(timeMs, {depth, selDepth, nodes, nps}, counterSums(*engine).tbHits, multiPv, pv));
}

void UciGUI::sendCurrentMove(Move move, int32_t moveNumber, int32_t depth, int32_t selDepth, uint64_t nodes,
                             int32_t nps) {
  if (!reportsDue(nodes)) return;
  int64_t now = nowMs();
  // At most one line per 300 ms; lastCurrentMoveMs_ is touched only on the search thread.
  if (now - lastCurrentMoveMs_ < CURRENT_MOVE_INTERVAL_MS) return;
  lastCurrentMoveMs_ = now;
  SearchCounters counters = counterSums(*engine);
  int32_t hashfull = hashfullPermille(counters.ttHits, counters.ttMisses);
  writeLine(currentMoveLine(move, moveNumber, {depth, selDepth, nodes, nps}, hashfull));
}

void UciGUI::sendInfo(const std::string& text) { writeLine("info string " + text); }
