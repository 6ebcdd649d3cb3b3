/*
 * Formats generation progress and data summaries as console text through a printf-style helper
 * that writes into a fixed buffer. Every rate and share goes through ratio, so a zero divisor,
 * such as no games or no elapsed time, prints 0 instead of dividing by zero.
 */
#include "datagen/datagen_reports.h"

#include <cstdio>

namespace {

constexpr double MS_PER_SECOND = 1000.0;
constexpr double PERCENT = 100.0;

// snprintf truncates anything past 255 characters, so each call formats no more than one line.
std::string format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

double ratio(double part, double whole) { return whole > 0 ? part / whole : 0.0; }

// %llu needs an unsigned long long, and uint64_t is not that type on every platform.
unsigned long long count(uint64_t value) { return static_cast<unsigned long long>(value); }

std::string shareLine(const char* name, uint64_t part, uint64_t whole) {
  // Example: part 30 of whole 120 prints 30 and 25.0%.
  return format("  %-28s %12llu  %5.1f%%\n", name, count(part), PERCENT * ratio(double(part), double(whole)));
}

}  // namespace

std::string progressLine(const GenerationProgress& p) {
  // Rates use only this run's counts and time: 4602 new positions in 31 seconds print 148.5
  // positions/s.
  double seconds = double(p.elapsedMs) / MS_PER_SECOND;
  return format(
      "games %llu (+%llu)  positions %llu (+%llu)  %.1f positions/s  %.0f nodes/position  1-0 %llu  "
      "draw %llu  0-1 %llu",
      count(p.games), count(p.newGames), count(p.positions), count(p.newPositions),
      ratio(double(p.newPositions), seconds), ratio(double(p.nodes), double(p.newPositions)),
      count(p.results[int(GameResult::WHITE_WINS)]), count(p.results[int(GameResult::DRAW)]),
      count(p.results[int(GameResult::BLACK_WINS)]));
}

std::string summaryText(const DataSummary& s) {
  const FilterCounts& c = s.counts;
  // Plies per game and bytes per scored position both go through ratio, so an empty summary prints
  // 0.0 and 0.00.
  std::string text = format("games %llu, plies %llu (%.1f per game), scored positions %llu, %.2f bytes per position\n",
                            count(s.games), count(s.plies), ratio(double(s.plies), double(s.games)), count(c.scored),
                            ratio(double(s.recordBytes), double(c.scored)));
  text += "positions:\n";
  text += shareLine("kept by the filters", c.kept, c.scored);
  text += shareLine("dropped: early ply", c.early, c.scored);
  text += shareLine("dropped: in check", c.inCheck, c.scored);
  text += shareLine("dropped: capture/promotion", c.tactical, c.scored);
  text += shareLine("dropped: mate score", c.mate, c.scored);
  text += shareLine("dropped: too few men", c.fewMen, c.scored);
  text += "results:\n";
  for (GameResult result : {GameResult::WHITE_WINS, GameResult::DRAW, GameResult::BLACK_WINS})
    text += shareLine(resultText(result), s.results[int(result)], s.games);
  text += "ends:\n";
  // The loop walks the numeric range of EndReason, so a new reason shows only if it falls between
  // FIRST_END_REASON and LAST_END_REASON.
  for (int reason = FIRST_END_REASON; reason <= LAST_END_REASON; reason++)
    text += shareLine(endReasonText(EndReason(reason)), s.reasons[reason], s.games);
  if (s.torn) text += "a torn last record was dropped\n";
  if (!s.error.empty()) text += "error: " + s.error + "\n";
  return text;
}
