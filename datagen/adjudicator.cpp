/*
 * Keeps three run counters over a game's scores, one each for a White win, a Black win and a draw;
 * each counter grows while its condition holds and drops to zero when it fails. After reset,
 * addScore is called once per searched ply. The first counter to reach its length decides the end.
 */
#include "datagen/adjudicator.h"

namespace {

// A run grows by one while the condition holds and restarts at zero on the first ply that breaks
// it: scores 2100, 2050, 1990, 2200 give White runs 1, 2, 0, 1.
int32_t extendRun(int32_t run, bool holds) { return holds ? run + 1 : 0; }

}  // namespace

void Adjudicator::reset() { whiteWinningRun_ = blackWinningRun_ = drawishRun_ = 0; }

std::optional<GameEnd> Adjudicator::addScore(int32_t ply, int32_t whiteScore) {
  whiteWinningRun_ = extendRun(whiteWinningRun_, whiteScore >= WIN_SCORE);
  blackWinningRun_ = extendRun(blackWinningRun_, whiteScore <= -WIN_SCORE);
  drawishRun_ = extendRun(drawishRun_, ply >= DRAW_FROM_PLY && whiteScore >= -DRAW_SCORE && whiteScore <= DRAW_SCORE);
  // White's win is tested first, then Black's, then the draw; with WIN_SCORE positive, both win
  // runs cannot grow on the same ply.
  if (whiteWinningRun_ >= WIN_PLIES) return GameEnd{GameResult::WHITE_WINS, EndReason::ADJUDICATED_WIN};
  if (blackWinningRun_ >= WIN_PLIES) return GameEnd{GameResult::BLACK_WINS, EndReason::ADJUDICATED_WIN};
  if (drawishRun_ >= DRAW_PLIES) return GameEnd{GameResult::DRAW, EndReason::ADJUDICATED_DRAW};
  return std::nullopt;
}
