/*
 * Builds the text of each UCI output line from the numbers the search hands over. Small helpers
 * format the fixed parts through snprintf into a bounded stack buffer, join the variation's moves
 * and render the shared depth, seldepth, nodes and nps part. The public functions combine these
 * pieces. Mate scores become move counts, summaries derive nps from nodes and time, and the hash
 * gauge becomes a permille value. Nothing here keeps state between calls.
 */
#include "protocol/uci_lines.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "board/move_text.h"

namespace {

// Mate distances: a mate given at ply p scores 30000 - p, so (30001 - |s|) / 2
// counts the mating side's moves.
constexpr int32_t MATE_DISTANCE_BASE = 30001;
// Scales the hit ratio to thousandths for hashfull.
constexpr double PERMILLE = 1000.0;
// The longest fixed part of a line: a few words and numbers of at most 20 digits.
constexpr size_t FIXED_PART_BYTES = 256;

// Copies exactly the length snprintf reports; callers pass only short words and integer fields.
std::string formatted(const char* format, auto... values) {
  char buffer[FIXED_PART_BYTES];
  int length = std::snprintf(buffer, sizeof buffer, format, values...);
  return std::string(buffer, size_t(length));
}

// Moves 0 to pvLength-1, separated by single spaces with none at either end; an empty variation
// gives an empty string.
std::string movesText(const PrincipalVariation& pv) {
  std::string text;
  for (int i = 0; i < pv.pvLength; i++) {
    if (i > 0) text += ' ';
    text += moveToText(pv.pv[i]);
  }
  return text;
}

std::string progressText(const SearchProgress& p) {
  return formatted("depth %d seldepth %d nodes %" PRIu64 " nps %d", p.depth, p.selDepth, p.nodes, p.nps);
}

}  // namespace

std::string uciScore(int32_t score) {
  int32_t magnitude = std::abs(score);
  if (magnitude <= UCI_MATE_SCORE_LIMIT) return formatted(" score cp %d", score);
  // Example: 29995 exceeds the limit, (30001 - 29995) / 2 = 3 gives " score mate 3", a mate at ply
  // 5.
  int32_t moves = (MATE_DISTANCE_BASE - magnitude) / 2;
  return formatted(" score mate %d", score < 0 ? -moves : moves);
}

std::string summaryLine(int32_t depth, int32_t selDepth, int64_t timeMs, uint64_t nodes) {
  // Multiplies before dividing to keep integer precision: 50000 nodes in 250 ms give 50000000 /
  // 250 = 200000.
  uint64_t nps = timeMs > 0 ? nodes * 1000 / uint64_t(timeMs) : 0;
  return formatted("info depth %d seldepth %d time %" PRId64 " nodes %" PRIu64 " nps %" PRIu64, depth, selDepth, timeMs,
                   nodes, nps);
}

std::string bestMoveLine(Move best, Move ponder) {
  // "0000", the protocol's null move, when there is no move to play.
  std::string line = "bestmove " + (best == NO_MOVE ? std::string("0000") : moveToText(best));
  if (ponder != NO_MOVE) line += " ponder " + moveToText(ponder);
  return line;
}

std::string pvInfoLine(int32_t timeMs, const SearchProgress& progress, uint64_t tablebaseHits, int32_t multiPv,
                       const PrincipalVariation& pv) {
  std::string line = formatted("info time %d ", timeMs) + progressText(progress) +
                     formatted(" tbhits %" PRIu64, tablebaseHits) + uciScore(pv.pvScore);
  // A multiPv of 0 or below leaves out the multipv field.
  line += multiPv > 0 ? formatted(" multipv %d pv ", multiPv) : std::string(" pv ");
  return line + movesText(pv);
}

std::string currentMoveLine(Move move, int32_t moveNumber, const SearchProgress& progress, int32_t hashfull) {
  return "info currmove " + moveToText(move) + formatted(" currmovenumber %d ", moveNumber) + progressText(progress) +
         formatted(" hashfull %d", hashfull);
}

int32_t hashfullPermille(uint64_t hits, uint64_t misses) {
  // The +1 keeps the divisor above zero before any probe. Example: 900 hits and 99 misses give
  // 900000 / 1000 = 900.
  return int32_t(double(hits) * PERMILLE / (double(hits) + double(misses) + 1.0));
}
