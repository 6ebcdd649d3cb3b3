#pragma once

#include <cstdint>
#include <string>

#include "board/types.h"
#include "search/principal_variation.h"

// The text of the UCI front end's output lines, without their line end.

// Beyond this magnitude a score is sent as moves to mate.
constexpr int32_t UCI_MATE_SCORE_LIMIT = 29600;

// " score mate N" for |score| > UCI_MATE_SCORE_LIMIT, N = (30001 - |score|) / 2
// with the score's sign (29999 gives 1, -29998 gives -1); else " score cp N".
std::string uciScore(int32_t score);

// "info depth D seldepth S time T nodes N nps R", R = nodes * 1000 / T, 0
// when no millisecond has passed.
std::string summaryLine(int32_t depth, int32_t selDepth, int64_t timeMs, uint64_t nodes);
// "bestmove M" ("bestmove 0000" for NO_MOVE), then " ponder P" when a reply
// is expected.
std::string bestMoveLine(Move best, Move ponder);

// The counters of one search report.
struct SearchProgress {
  int32_t depth;
  int32_t selDepth;
  uint64_t nodes;
  int32_t nps;
};

// "info time T depth D seldepth S nodes N nps R tbhits H" with the score, then
// " multipv K pv ..." for a MultiPV line (K > 0) or " pv ..." for the single
// line; the moves separated by single spaces.
std::string pvInfoLine(int32_t timeMs, const SearchProgress& progress, uint64_t tablebaseHits, int32_t multiPv,
                       const PrincipalVariation& pv);
// "info currmove M currmovenumber K depth D seldepth S nodes N nps R hashfull F".
std::string currentMoveLine(Move move, int32_t moveNumber, const SearchProgress& progress, int32_t hashfull);

// The transposition table's hit rate in permille, as "hashfull" reports it:
// hits * 1000 / (hits + misses + 1), truncated.
int32_t hashfullPermille(uint64_t hits, uint64_t misses);
