#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "search/engine.h"
#include "search/time_controller.h"

namespace {

// Estimate of the moves left in the game: a base, more with more material on
// the board, fewer with a large material lead and as the game goes on.
constexpr int32_t BASE_MOVES_LEFT = 60;
constexpr int32_t MATERIAL_PER_EXTRA_MOVE = 800;
constexpr int32_t MATERIAL_LEAD_PER_FEWER_MOVE = 15;
constexpr int32_t MOVES_PLAYED_PER_FEWER_MOVE = 10;
constexpr int32_t MIN_MOVES_LEFT = 8;

// A clock at or below this many ms gets half the allocation.
constexpr int64_t SHORT_CLOCK_MS = 9999;
// Share of the allocation a ponder hit leaves: the search already ran while
// the opponent thought; after a recapture the reply was all but forced.
constexpr int64_t PONDER_HIT_DIVISOR = 2;
constexpr int64_t RECAPTURE_PONDER_HIT_DIVISOR = 4;

// Iterations up to these depths (plies) take the root score as the reference
// for swings without stretching; the guard ends after the second.
constexpr int32_t GUARDED_DEPTH = 1;
constexpr int32_t REFERENCE_DEPTH = 4;
// The target is stretched only once this share of it has passed.
constexpr int64_t STRETCH_AFTER_DIVISOR = 8;
// A root score swing of more than this many centipawns stretches the target:
// by one more target for every 200 centipawns of swing.
constexpr int32_t SCORE_SWING_MARGIN = 30;
constexpr double SWING_PER_EXTRA_TARGET = 200.0;
// Upper limits of the target, in allocations.
constexpr int64_t CHANGED_MOVE_LIMIT = 5;
constexpr int64_t SCORE_SWING_LIMIT = 6;
// While panic is set the search may run to this share of the clock.
constexpr double PANIC_SHARE = 0.8;

int32_t estimatedMovesLeft(const Board& board) {
  int side = board.sideToMove();
  int32_t onBoard = board.material[WHITE] + board.material[BLACK];
  int32_t lead = std::abs(board.material[side] - board.material[side ^ 1]);
  int32_t movesPlayed = board.ply / 2;
  int32_t estimate = BASE_MOVES_LEFT + onBoard / MATERIAL_PER_EXTRA_MOVE - lead / MATERIAL_LEAD_PER_FEWER_MOVE -
                     movesPlayed / MOVES_PLAYED_PER_FEWER_MOVE;
  return std::max(estimate, MIN_MOVES_LEFT);
}

// The opponent's last move went to the square the engine's move before it
// went to.
bool lastMoveRecaptures(const GameHistory& history) {
  if (history.count < 2) return false;
  return moveTo(history.entries[history.count - 1].move) == moveTo(history.entries[history.count - 2].move);
}

// The clock holds 1.5 level moves (truncated), so one of them can be kept back.
bool clockHoldsLevelReserve(int64_t clockTime, int64_t levelMove) { return clockTime >= levelMove + levelMove / 2; }

}  // namespace

void DynamicTimeController::setLevel(int32_t moves, int64_t milliseconds) {
  movesPerControl = moves;
  controlTime = milliseconds;
  // Without a positive move count (a whole game on the clock) nothing is kept back.
  levelPerMove = moves > 0 ? std::max<int64_t>(milliseconds / moves / 2, 0) : 0;
}

void DynamicTimeController::capTarget(int64_t clockTime) {
  // movesToGo is never negative, so the square root is of at least 2; a
  // negative clock caps the target at 0.
  double cap = double(std::max<int64_t>(clockTime, 0)) / std::sqrt(2.0 * movesToGo + 2.0);
  target = std::min(target, int64_t(cap));
}

void DynamicTimeController::start(Move lastMove, int32_t givenMovesToGo, int64_t increment) {
  lastBest = NO_MOVE;
  int64_t clockTime = time;
  int32_t estimate = estimatedMovesLeft(*engine->rootBoard);
  // A count that is not positive is no count: the estimate stands in for it.
  movesToGo = givenMovesToGo > 0 ? givenMovesToGo : estimate;

  int64_t levelMove = levelPerMove;
  int64_t planned = clockHoldsLevelReserve(clockTime, levelMove)
                        ? (clockTime - levelMove + increment * movesToGo) / std::min(movesToGo, estimate)
                        : (clockTime + increment * movesToGo) / movesToGo;
  if (clockTime <= SHORT_CLOCK_MS) planned /= 2;
  allocation = std::max<int64_t>(planned, 0);

  if (lastMove == expectedReply && !ponderHitSeen) {
    ponderHitSeen = true;
    bool recapture = lastMoveRecaptures(*engine->history);
    target = allocation / (recapture ? RECAPTURE_PONDER_HIT_DIVISOR : PONDER_HIT_DIVISOR);
  } else {
    target = allocation;
    ponderHitSeen = false;
  }
  capTarget(clockTime);
  startTime = clock();
  startGuard = true;
}

void DynamicTimeController::iterationDone(int32_t depth, Move bestMove) {
  int32_t rootScore = engine->plies[0].pvScore;
  if (depth > GUARDED_DEPTH) startGuard = false;
  if (depth <= REFERENCE_DEPTH) {
    lastBest = bestMove;
    lastRootScore = rootScore;
    return;
  }
  int64_t clockTime = time;
  if (!clockHoldsLevelReserve(clockTime, levelPerMove)) return;

  if (elapsed() > target / STRETCH_AFTER_DIVISOR) {
    if (bestMove == lastBest) {
      int32_t swing = std::abs(lastRootScore - rootScore);
      if (swing > SCORE_SWING_MARGIN) {
        lastRootScore = rootScore;
        int64_t stretched = int64_t(double(target) * (swing / SWING_PER_EXTRA_TARGET + 1.0));
        target = std::min(stretched, SCORE_SWING_LIMIT * allocation);
      }
    } else {
      target = std::min(target * 3 / 2, CHANGED_MOVE_LIMIT * allocation);
    }
  }
  capTarget(clockTime);
  lastBest = bestMove;
}

bool DynamicTimeController::timeUp() {
  if (startGuard) return false;
  if (engine->command == COMMAND_PONDER) return false;
  if (panic) return elapsed() > int64_t(double(time) * PANIC_SHARE);
  return elapsed() > target;
}
