#pragma once

#include <string>
#include <vector>

#include "match/game_record.h"
#include "match/match_options.h"
#include "match/match_score.h"
#include "match/openings.h"
#include "match/progress_line.h"

// How a match ended.
struct MatchSummary {
  std::vector<PlayedGame> games;  // in the order they finished
  MatchScore score;
  std::string names[2];
  bool sprtStopped = false;  // a bound of --sprt was crossed
  std::string error;         // why the match could not start or was cut short; empty if it ran
};

// Plays the match: game 2k+1 and 2k+2 (1-based) take opening k (repeating
// the openings when there are fewer) with the first engine White in the
// odd game and Black in the even one. `concurrency` workers each run their
// own pair of engine processes and take the next game as they finish one; an
// engine that crashed, stalled or failed a handshake is restarted before
// its next game. Every finished game is appended to the PGN file and
// reported on `progress` with the running status line. With --sprt the
// match takes no new game once the log-likelihood ratio crosses a bound;
// games already running are finished and counted.
MatchSummary runMatch(const MatchOptions& options, const std::vector<Opening>& openings, ProgressLine& progress);

// The number of games a match of these options plays.
int plannedGames(const MatchOptions& options, const std::vector<Opening>& openings);
