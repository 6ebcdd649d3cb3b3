#pragma once

#include <cstdint>
#include <string>

#include "search/principal_variation.h"
#include "search/search_ply.h"

// What the thinking line shows of one search report besides the line itself.
struct ThinkingReport {
  int32_t timeMs;
  int32_t depth;
  int32_t selDepth;
  uint64_t nodes;
  int32_t bound;  // 1 upper, 2 lower, 3 exact
};

// The moves of the line, each followed by one space, then "!" when its score
// is final (tablebase, mate, stalemate or material draw).
std::string lineText(const PrincipalVariation& pv);

// The thinking line for the GUI: depth, score, centiseconds and nodes right
// aligned in 2, 5, 6 and 9 columns, each followed by a space, then the line.
// The score is the raw search score, mate scores included.
std::string xboardThinkingLine(const ThinkingReport& report, const PrincipalVariation& pv);

// The thinking line on the console: the same columns, except that a mate
// score shows as four spaces, "#" and the moves to mate (negative when
// mated), then "(depth/selDepth) ", the bound mark ("- " upper, "= " exact,
// "+ " otherwise) and the line.
std::string consoleThinkingLine(const ThinkingReport& report, const PrincipalVariation& pv);

// The console's three statistics lines after an engine move, each ending in
// CR LF: time, nodes, the shares of quiescence and null-move nodes,
// tablebase hits and speed; the share of cutoffs by the first move and of
// table hits; the beta efficiency.
std::string statisticsBlock(const SearchCounters& totals, int64_t elapsedMs);
