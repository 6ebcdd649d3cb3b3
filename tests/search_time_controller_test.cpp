#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/game_history.h"
#include "search/engine.h"
#include "search/time_controller.h"
#include "support/move_strings.h"

namespace {

// The controllers read this instead of the real clock; tests move it by hand.
int64_t fakeNow = 0;
int64_t fakeClock() { return fakeNow; }

constexpr int64_t START_TIME = 1000000;  // fake clock reading at every start
constexpr int64_t MINUTE = 60000;

// A dynamic controller on the fake clock, attached to an idle engine whose
// root position and game history each test sets.
class DynamicTimeControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    controller.engine = engine.get();
    controller.clock = fakeClock;
    fakeNow = START_TIME;
  }
  void TearDown() override { engine->command = COMMAND_NORMAL; }

  // Sets the root position and plays `moves` (coordinate text) into the game.
  void setGame(const std::string& fen, const std::string& moves = "") {
    engine->history->clear();
    ASSERT_TRUE(engine->rootBoard->setFen(fen));
    if (!moves.empty()) {
      ASSERT_GT(applyMoveList(*engine->history, moves), 0);
    }
  }

  Move lastGameMove() const {
    const GameHistory& history = *engine->history;
    return history.count > 0 ? history.entries[history.count - 1].move : NO_MOVE;
  }

  // A decision that is not a ponder hit: the engine expected another reply.
  void startNormalDecision(int64_t clockMs, int32_t movesToGo = 0, int64_t increment = 0) {
    controller.moveMade(moveOf("a2a3"), moveOf("h7h6"));
    controller.setTime(clockMs);
    controller.start(lastGameMove(), movesToGo, increment);
  }

  // Completes iterations 1..4 with `move` at root score `score`: the target
  // is never stretched there, and they set the reference move and score.
  void completeEarlyIterations(Move move, int32_t score) {
    for (int depth = 1; depth <= 4; depth++) completeIteration(depth, move, score);
  }

  void completeIteration(int depth, Move move, int32_t score) {
    engine->plies[0].pvScore = score;
    controller.iterationDone(depth, move);
  }

  void setElapsed(int64_t ms) { fakeNow = controller.startTime + ms; }

  std::unique_ptr<Engine> engine;
  DynamicTimeController controller;
};

struct BudgetCase {
  const char* name;
  const char* fen;
  int64_t clockMs;
  int32_t movesToGo;  // as given by the front end
  int64_t increment;
  int32_t assumedMovesToGo;
  int64_t allocation;
  int64_t target;
};

// Initial level: levelPerMove 3000, so the clock keeps it back from 4500 ms on.
const BudgetCase BUDGET_CASES[] = {
    // 60 + 8120 / 800 = 70 moves; (60000 - 3000) / 70; the cap 60000 / sqrt(142) = 5035 does not bind.
    {"OneMinute", START_FEN, MINUTE, 0, 0, 70, 814, 814},
    // Below 1.5 level moves nothing is kept back: 3000 / 70, halved on a short clock.
    {"ThreeSeconds", START_FEN, 3000, 0, 0, 70, 21, 21},
    {"NineSeconds", START_FEN, 9000, 0, 0, 70, 42, 42},
    {"ShortClockLimit", START_FEN, 9999, 0, 0, 70, 49, 49},
    {"JustAboveShortClock", START_FEN, 10000, 0, 0, 70, 100, 100},
    // (57000 + 1000 * 70) / 70.
    {"Increment", START_FEN, MINUTE, 0, 1000, 70, 1814, 1814},
    // (57000 + 5000 * 70) / 70 = 5814, capped at 5035.
    {"IncrementCappedBySqrt", START_FEN, MINUTE, 0, 5000, 70, 5814, 5035},
    {"MovesToGo", START_FEN, MINUTE, 20, 0, 20, 2850, 2850},
    // 57000 / 1, capped at 60000 / sqrt(4).
    {"LastMoveBeforeControl", START_FEN, MINUTE, 1, 0, 1, 57000, 30000},
    // More moves to go than the estimate: divided by the estimate, capped by 60000 / sqrt(202) = 4221.
    {"MovesToGoAboveEstimate", START_FEN, MINUTE, 100, 1000, 100, 2242, 2242},
    // Below the reserve: 3000 / 10, halved.
    {"MovesToGoShortClock", START_FEN, 3000, 10, 0, 10, 150, 150},
    // Move 41: 40 moves played take 4 off the estimate.
    {"LateMoveNumber", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 41", MINUTE, 0, 0, 66, 863, 863},
    // A rook up (500 / 15 = 33 fewer), 7620 / 800 = 9 more, move 15 (-1): 35, for either side to move.
    {"RookUp", "1nbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQk - 0 15", MINUTE, 0, 0, 35, 1628, 1628},
    {"RookDown", "1nbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQk - 0 15", MINUTE, 0, 0, 35, 1628, 1628},
    // Queen up: 60 + 1 - 66 - 1 is below the floor of 8; the cap 60000 / sqrt(18) = 14142 does not bind.
    {"QueenUpEndgame", "4k3/8/8/8/8/8/8/3QK3 w - - 0 15", MINUTE, 0, 0, 8, 7125, 7125},
    {"QueenDownEndgame", "4k3/8/8/8/8/8/8/3QK3 b - - 0 15", MINUTE, 0, 0, 8, 7125, 7125},
    // A negative count is no count: the estimate is used.
    {"NegativeMovesToGo", START_FEN, MINUTE, -5, 0, 70, 814, 814},
    // A clock past zero gives nothing to spend, with or without increment.
    {"NegativeClock", START_FEN, -1000, 0, 0, 70, 0, 0},
    {"NegativeClockWithIncrement", START_FEN, -1000, 0, 1000, 70, 492, 0},
    {"NegativeClockAndMovesToGo", START_FEN, -60000, -3, 0, 70, 0, 0},
};

TEST_F(DynamicTimeControllerTest, StartPlansTheBudgetFromClockMovesAndMaterial) {
  for (const BudgetCase& c : BUDGET_CASES) {
    SCOPED_TRACE(c.name);
    setGame(c.fen);
    startNormalDecision(c.clockMs, c.movesToGo, c.increment);
    EXPECT_EQ(controller.movesToGo, c.assumedMovesToGo);
    EXPECT_EQ(controller.allocation, c.allocation);
    EXPECT_EQ(controller.target, c.target);
    EXPECT_EQ(controller.startTime, START_TIME);
  }
}

struct LevelCase {
  int32_t moves;
  int64_t milliseconds;
  int64_t levelPerMove;
};

TEST_F(DynamicTimeControllerTest, SetLevelKeepsHalfALevelMoveAndNeverANegativeOne) {
  const LevelCase cases[] = {
      {40, 300000, 3750}, {40, 299999, 3749}, {0, 300000, 0}, {-5, 300000, 0}, {40, -1000, 0}, {10, 60000, 3000},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moves << " moves in " << c.milliseconds << " ms");
    controller.setLevel(c.moves, c.milliseconds);
    EXPECT_EQ(controller.movesPerControl.load(), c.moves);
    EXPECT_EQ(controller.controlTime.load(), c.milliseconds);
    EXPECT_EQ(controller.levelPerMove.load(), c.levelPerMove);
  }
}

TEST_F(DynamicTimeControllerTest, WholeGameLevelKeepsNothingBack) {
  controller.setLevel(0, 5 * MINUTE);
  setGame(START_FEN);
  startNormalDecision(MINUTE);
  EXPECT_EQ(controller.allocation, MINUTE / 70);
}

TEST_F(DynamicTimeControllerTest, FreshControllerTimesItsFirstDecisionAsAPonderHit) {
  setGame(START_FEN);
  controller.setTime(MINUTE);
  controller.start(NO_MOVE, 0, 0);
  EXPECT_EQ(controller.allocation, 814);
  EXPECT_EQ(controller.target, 407);
  controller.start(NO_MOVE, 0, 0);
  EXPECT_EQ(controller.target, 814);
}

struct PonderHitCase {
  const char* name;
  const char* moves;  // the game; the last one is the opponent's reply
  int64_t allocation;
  int64_t target;
};

TEST_F(DynamicTimeControllerTest, PonderHitShortensTheTargetOnce) {
  const PonderHitCase cases[] = {
      {"Reply", "e2e4 e7e5", 814, 407},
      {"ReplyAfterOneMove", "e2e4", 814, 407},
      // The reply takes back on d5, where the engine's capture landed; the
      // estimate is 69 with a pawn each off the board.
      {"Recapture", "e2e4 d7d5 e4d5 d8d5", 826, 206},
      // Bishop takes knight, pawn takes back: estimate 60 + 7490 / 800 - 20 / 15 = 68.
      {"RecaptureOfAPieceThatStood", "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5c6 d7c6", 838, 209},
      // The reply captures where an earlier move landed, not the engine's last one.
      {"CaptureOnAnEarlierSquare", "e2e4 d7d5 b1c3 d5e4", 890, 445},
  };
  for (const PonderHitCase& c : cases) {
    SCOPED_TRACE(c.name);
    controller.ponderHitSeen = false;
    setGame(START_FEN, c.moves);
    Move reply = lastGameMove();
    controller.setTime(MINUTE);
    controller.moveMade(NO_MOVE, reply);
    controller.start(reply, 0, 0);
    EXPECT_EQ(controller.allocation, c.allocation);
    EXPECT_EQ(controller.target, c.target);
    EXPECT_TRUE(controller.ponderHitSeen);
    // The same reply again (the next decision without a new expectation) is timed normally.
    controller.start(reply, 0, 0);
    EXPECT_EQ(controller.target, c.allocation);
    EXPECT_FALSE(controller.ponderHitSeen);
  }
}

TEST_F(DynamicTimeControllerTest, RecaptureThatWasNotExpectedGetsTheWholeAllocation) {
  setGame(START_FEN, "e2e4 d7d5 e4d5 d8d5");
  startNormalDecision(MINUTE);
  EXPECT_EQ(controller.target, 826);
}

TEST_F(DynamicTimeControllerTest, ChangedBestMoveRaisesTheTargetByHalfUpToFiveAllocations) {
  setGame(START_FEN);
  startNormalDecision(MINUTE);  // allocation 814, cap 5035
  const Move a = moveOf("e2e4"), b = moveOf("d2d4");
  completeEarlyIterations(a, 0);
  EXPECT_EQ(controller.target, 814);
  setElapsed(814 / 8);  // not yet more than an eighth
  completeIteration(5, b, 0);
  EXPECT_EQ(controller.target, 814);
  setElapsed(814 / 8 + 1);
  completeIteration(6, a, 0);
  EXPECT_EQ(controller.target, 1221);
  setElapsed(1000);
  const Move moves[] = {a, b, a, b, a};
  const int64_t expected[] = {1221, 1831, 2746, 4070, 4070};
  for (int i = 0; i < 5; i++) {
    completeIteration(7 + i, moves[i], 0);
    EXPECT_EQ(controller.target, expected[i]) << "iteration " << 7 + i;
  }
}

struct SwingCase {
  int32_t fromScore;
  int32_t toScore;
  int64_t target;
};

TEST_F(DynamicTimeControllerTest, RootScoreSwingRaisesTheTargetUpToSixAllocations) {
  const SwingCase cases[] = {
      {0, 30, 814},      // a swing of 30 is not enough
      {0, -30, 814},     //
      {0, 31, 940},      // 814 x 1.155
      {100, 69, 940},    // either direction
      {0, 200, 1628},    // doubled
      {0, 1000, 4884},   // x 6 is the limit
      {0, 2000, 4884},   //
      {29600, 0, 4884},  //
  };
  const Move best = moveOf("e2e4");
  setGame(START_FEN);
  for (const SwingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromScore << " -> " << c.toScore);
    startNormalDecision(MINUTE);
    completeEarlyIterations(best, c.fromScore);
    setElapsed(200);
    completeIteration(5, best, c.toScore);
    EXPECT_EQ(controller.target, c.target);
  }
}

TEST_F(DynamicTimeControllerTest, SwingIsMeasuredFromTheLastScoreThatStretched) {
  const Move best = moveOf("e2e4");
  setGame(START_FEN);
  startNormalDecision(MINUTE);
  completeEarlyIterations(best, 0);
  setElapsed(200);
  completeIteration(5, best, 20);  // 20 from 0: kept as the reference is 0
  EXPECT_EQ(controller.target, 814);
  completeIteration(6, best, 31);  // 31 from 0
  EXPECT_EQ(controller.target, 940);
  completeIteration(7, best, 61);  // 30 from 31
  EXPECT_EQ(controller.target, 940);
  completeIteration(8, best, 62);  // 31 from 31: 940 x 1.155
  EXPECT_EQ(controller.target, 1085);
}

TEST_F(DynamicTimeControllerTest, EarlyIterationsAndShortClocksNeverStretch) {
  const Move a = moveOf("e2e4"), b = moveOf("d2d4");
  setGame(START_FEN);
  startNormalDecision(MINUTE);
  setElapsed(800);
  for (int depth = 1; depth <= 4; depth++) completeIteration(depth, depth % 2 ? a : b, depth * 500);
  EXPECT_EQ(controller.target, 814);

  // Below 1.5 level moves (4500 ms) the target stays whatever happens.
  startNormalDecision(4499);
  const int64_t shortTarget = controller.target;
  completeEarlyIterations(a, 0);
  setElapsed(shortTarget);
  completeIteration(5, b, 0);
  completeIteration(6, b, 1000);
  EXPECT_EQ(controller.target, shortTarget);
}

TEST_F(DynamicTimeControllerTest, StretchedTargetIsCappedWithTheStoredMovesToGo) {
  setGame(START_FEN);
  startNormalDecision(MINUTE, 1);  // allocation 57000, target capped at 60000 / sqrt(4)
  ASSERT_EQ(controller.target, 30000);
  completeEarlyIterations(moveOf("e2e4"), 0);
  setElapsed(4000);
  completeIteration(5, moveOf("d2d4"), 0);
  EXPECT_EQ(controller.target, 30000);
  // The front end's new clock reading counts for the cap.
  controller.setTime(2 * MINUTE);
  completeIteration(6, moveOf("e2e4"), 0);
  EXPECT_EQ(controller.target, 45000);
}

TEST_F(DynamicTimeControllerTest, FirstTwoIterationsNeverTimeOut) {
  setGame(START_FEN);
  startNormalDecision(MINUTE);
  setElapsed(10 * MINUTE);
  EXPECT_FALSE(controller.timeUp());
  completeIteration(1, moveOf("e2e4"), 0);
  EXPECT_FALSE(controller.timeUp());
  completeIteration(2, moveOf("e2e4"), 0);
  EXPECT_TRUE(controller.timeUp());
}

TEST_F(DynamicTimeControllerTest, TimeUpOnceElapsedPassesTheTarget) {
  setGame(START_FEN);
  startNormalDecision(MINUTE);
  completeEarlyIterations(moveOf("e2e4"), 0);
  setElapsed(814);
  EXPECT_FALSE(controller.timeUp());
  setElapsed(815);
  EXPECT_TRUE(controller.timeUp());
}

TEST_F(DynamicTimeControllerTest, PanicAllowsEightyPercentOfTheClock) {
  setGame(START_FEN);
  startNormalDecision(MINUTE);
  completeEarlyIterations(moveOf("e2e4"), 0);
  controller.setPanic();
  setElapsed(48000);
  EXPECT_FALSE(controller.timeUp());
  setElapsed(48001);
  EXPECT_TRUE(controller.timeUp());
  controller.clearPanic();
  setElapsed(815);
  EXPECT_TRUE(controller.timeUp());
  setElapsed(814);
  EXPECT_FALSE(controller.timeUp());
}

TEST_F(DynamicTimeControllerTest, PonderSearchNeverTimesOutAndKeepsItsStartAfterPonderHit) {
  setGame(START_FEN);
  startNormalDecision(MINUTE);
  engine->command = COMMAND_PONDER;
  completeEarlyIterations(moveOf("e2e4"), 0);
  setElapsed(10 * MINUTE);
  EXPECT_FALSE(controller.timeUp());
  controller.setPanic();
  EXPECT_FALSE(controller.timeUp());
  // "ponderhit": the search goes on as a normal one, timed from its start.
  engine->command = COMMAND_NORMAL;
  EXPECT_TRUE(controller.timeUp());
}

TEST(FixedTimeControllerTest, TimeUpOnceElapsedPassesTheTimePerMove) {
  FixedTimeController controller;
  controller.clock = fakeClock;
  EXPECT_EQ(controller.getTime(), FixedTimeController::INITIAL_TIME);
  controller.setLevel(0, 1000);
  EXPECT_EQ(controller.getTime(), 1000);
  fakeNow = START_TIME;
  controller.start(NO_MOVE, 0, 0);
  EXPECT_FALSE(controller.timeUp());
  fakeNow = START_TIME + 1000;
  EXPECT_FALSE(controller.timeUp());
  fakeNow = START_TIME + 1001;
  EXPECT_TRUE(controller.timeUp());
}

TEST(UnlimitedTimeControllerTest, NeverTimesOut) {
  UnlimitedTimeController controller;
  controller.clock = fakeClock;
  controller.setLevel(40, 1000);
  EXPECT_EQ(controller.getTime(), UnlimitedTimeController::UNLIMITED_TIME);
  fakeNow = START_TIME;
  controller.start(NO_MOVE, 0, 0);
  fakeNow = START_TIME + 2 * UnlimitedTimeController::UNLIMITED_TIME;
  EXPECT_FALSE(controller.timeUp());
}

}  // namespace
