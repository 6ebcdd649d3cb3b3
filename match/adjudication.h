#pragma once

#include <cstdint>
#include <string>

#include "match/game_record.h"

// Optional ends of a game by the engines' own scores. A win is adjudicated
// when the scores of `winPlies` consecutive moves (both engines' moves, so at
// least two) all put the same side ahead by `winScore` centipawns or more; a
// draw when, from ply `drawFromPly` on, `drawPlies` consecutive moves all
// score within `drawScore` of zero. A move without a score breaks both runs.
struct AdjudicationRules {
  bool win = false;
  int32_t winScore = 0;
  int32_t winPlies = 0;
  bool draw = false;
  int32_t drawScore = 0;
  int32_t drawPlies = 0;
  int32_t drawFromPly = 0;
};

class MatchAdjudicator {
 public:
  explicit MatchAdjudicator(const AdjudicationRules& rules) : rules_(rules) {}

  // After each engine move: the ply the move made (1 = the game's first
  // move) and the mover's score turned to White's view.
  void record(int32_t ply, bool hasScore, int32_t whiteScore);
  // UNFINISHED until a rule applies.
  GameOutcome decision() const;
  // The sentence for the PGN once decision() is not UNFINISHED.
  std::string reason() const;

 private:
  AdjudicationRules rules_;
  int32_t whiteAhead_ = 0;  // consecutive scored moves with White ahead by winScore or more
  int32_t blackAhead_ = 0;
  int32_t level_ = 0;  // consecutive scored moves near zero from drawFromPly on
};
