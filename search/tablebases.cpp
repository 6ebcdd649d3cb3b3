#include "search/tablebases.h"

#include <algorithm>

namespace {

// Probe results: a mate given in one ply is the best win; the smallest win and
// loss still say who wins when a mate lies too far away to be told apart.
constexpr int MATE_IN_ONE_VALUE = 126;
constexpr int SMALLEST_WIN_VALUE = 1;
constexpr int SMALLEST_LOSS_VALUE = -1;
// 2v counts down one per ply of distance from 2 * 126 + 1 (a win in d plies
// has 2v = 253 - d) and up from -2 * 126 (a loss in d plies has 2v = d - 252),
// so these bases turn 2v into the mate score of ply p + d: one point below the
// mate given there for a win, exactly the mate received there for a loss.
constexpr int WIN_DISTANCE_BASE = 2 * MATE_IN_ONE_VALUE + 1;
constexpr int WIN_SCORE_BASE = MATE_SCORE - 1 - WIN_DISTANCE_BASE;
constexpr int LOSS_SCORE_BASE = MATE_SCORE - 2 * MATE_IN_ONE_VALUE;

}  // namespace

int tbWinValue(int plies) { return std::max(SMALLEST_WIN_VALUE, (WIN_DISTANCE_BASE - plies) / 2); }

int tbLossValue(int plies) { return std::min(SMALLEST_LOSS_VALUE, plies / 2 - MATE_IN_ONE_VALUE); }

int tbScore(int v, int ply) {
  if (v > 0) return WIN_SCORE_BASE + 2 * v - ply;
  if (v < 0) return ply + 2 * v - LOSS_SCORE_BASE;
  return 0;
}
