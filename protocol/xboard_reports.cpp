/*
 * Turns search reports into text for the GUI and the console. The thinking lines are built from
 * fixed-width columns formatted into a bounded buffer, followed by the principal variation as
 * separate text. Mate scores show as moves to mate on the console only. statisticsBlock divides
 * the summed counters into percentages and speed, adding a small guard to each divisor so that a
 * zero counter yields 0 rather than a division by zero.
 */
#include "protocol/xboard_reports.h"

#include <cstdio>
#include <cstdlib>

#include "board/move_text.h"
#include "search/score.h"

namespace {

// Dividing timeMs by 10 gives the centiseconds that both thinking lines show.
constexpr int32_t MS_PER_CENTISECOND = 10;
constexpr double MS_PER_SECOND = 1000.0;
constexpr double PERCENT = 100.0;
// Keep the shares defined when a counter is 0.
constexpr double SHARE_GUARD = 0.01;
// The efficiency divisor gets a smaller guard than the shares.
constexpr double EFFICIENCY_GUARD = 0.0001;

// The number of moves to mate of a mate score: positive when giving mate.
int32_t movesToMate(int32_t score) {
  int32_t sign = score > 0 ? 1 : -1;
  int32_t plies = sign * (MATE_SCORE + 1 - std::abs(score));
  // Example: score MATE_SCORE - 2 gives 3 plies, shown as 1; score -(MATE_SCORE - 3) gives -4
  // plies, shown as -2.
  return plies >= 0 ? plies / 2 : -((-plies + 1) / 2);
}

const char* boundMark(int32_t bound) {
  switch (bound) {
    case BOUND_UPPER: return "- ";
    case BOUND_EXACT: return "= ";
    // BOUND_LOWER and any unknown bound both show "+ ".
    default: return "+ ";
  }
}

template <typename... Values>
std::string formatted(const char* format, Values... values) {
  char text[256];
  // Output longer than 255 characters is cut off. The move list is appended outside this buffer,
  // so a long line of moves is never cut.
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

std::string lineText(const PrincipalVariation& pv) {
  std::string text;
  for (int i = 0; i < pv.pvLength; i++) text += moveToText(pv.pv[i]) + ' ';
  if (pv.terminal) text += '!';
  return text;
}

std::string xboardThinkingLine(const ThinkingReport& report, const PrincipalVariation& pv) {
  return formatted("%2d %5d %6d %9llu ", report.depth, pv.pvScore, report.timeMs / MS_PER_CENTISECOND,
                   static_cast<unsigned long long>(report.nodes)) +
         lineText(pv);
}

std::string consoleThinkingLine(const ThinkingReport& report, const PrincipalVariation& pv) {
  std::string score =
      isMateScore(pv.pvScore) ? formatted("    #%d", movesToMate(pv.pvScore)) : formatted(" %5d", pv.pvScore);
  return formatted("%2d", report.depth) + score +
         formatted(" %6d %9llu (%2d/%2d) ", report.timeMs / MS_PER_CENTISECOND,
                   static_cast<unsigned long long>(report.nodes), report.depth, report.selDepth) +
         boundMark(report.bound) + lineText(pv);
}

std::string statisticsBlock(const SearchCounters& totals, int64_t elapsedMs) {
  double nodes = double(totals.nodes);
  double seconds = double(elapsedMs) / MS_PER_SECOND;
  double qShare = PERCENT * double(totals.qNodes) / (nodes + SHARE_GUARD);
  double nullShare = PERCENT * double(totals.nullMoveNodes) / (nodes + SHARE_GUARD);
  // Nodes per millisecond equals kilonodes per second. Example: 2,000,000 nodes in 1000 ms gives
  // 1999, because the guard slightly enlarges the divisor.
  int kiloNodesPerSecond = int(nodes / (double(elapsedMs) + SHARE_GUARD));
  double firstMoveCutoffs = PERCENT * double(totals.failHighsFirst) / (double(totals.failHighs) + SHARE_GUARD);
  double tableHits = PERCENT * double(totals.ttHits) / (double(totals.ttHits + totals.ttMisses) + SHARE_GUARD);
  double efficiency = PERCENT * totals.betaEfficiency / (double(totals.failHighs) + EFFICIENCY_GUARD);
  return formatted(
             "time: %3.2lfs totalNodes: %9lf  qNodes   : %2.1lf%%   NM-Nodes : %2.1lf%%   TB-Hits %6d  nps :%4d "
             "kNodes\r\n",
             seconds, nodes, qShare, nullShare, int(totals.tbHits), kiloNodesPerSecond) +
         formatted("failHigh1: %2.1lf%%    TT-Hits: %2.1lf%%\r\n", firstMoveCutoffs, tableHits) +
         formatted("BetaEfficency:%2.1lf%%\r\n", efficiency);
}
