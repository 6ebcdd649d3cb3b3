#pragma once

#include <cstdint>
#include <optional>

#include "datagen/game_end.h"

// Ends self-play games whose outcome the scores already show:
//  - a win when the score from White's view has been at least WIN_SCORE for
//    WIN_PLIES plies in a row (at most -WIN_SCORE: a win for Black);
//  - a draw when it has been within +-DRAW_SCORE for DRAW_PLIES plies in a
//    row, counting only plies from DRAW_FROM_PLY on.
// Invariant: the run counters hold the lengths of the current runs.
class Adjudicator {
 public:
  static constexpr int32_t WIN_SCORE = 2000;
  static constexpr int32_t WIN_PLIES = 4;
  static constexpr int32_t DRAW_SCORE = 10;
  static constexpr int32_t DRAW_PLIES = 10;
  static constexpr int32_t DRAW_FROM_PLY = 70;

  // Starts a new game.
  void reset();
  // Takes the search score of the game's ply `ply` (counted from the start
  // position), in centipawns from White's view; the end it decides, if any.
  std::optional<GameEnd> addScore(int32_t ply, int32_t whiteScore);

 private:
  int32_t whiteWinningRun_ = 0;
  int32_t blackWinningRun_ = 0;
  int32_t drawishRun_ = 0;
};
