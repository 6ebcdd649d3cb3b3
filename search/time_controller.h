#pragma once

#include <atomic>
#include <cstdint>

#include "board/clock.h"
#include "board/types.h"

class Engine;

// The clock the controllers read; tests put a clock of their own in its place.
using ClockFunction = int64_t (*)();

// Decides how long a search may run. Each front end embeds one controller of
// every policy and points the Engine at the one that fits the current search.
// The search asks it at the start of a move decision (start), after every
// iteration (iterationDone), around aspiration failures (setPanic,
// clearPanic) and every 64 nodes (timeUp). The front end may set the time
// and the level while a search runs, so those fields are atomic.
class TimeController {
 public:
  explicit TimeController(int64_t initialTime) : time(initialTime) {}
  virtual ~TimeController() = default;

  virtual void setLevel(int32_t moves, int64_t milliseconds) = 0;
  virtual void setTime(int64_t milliseconds) { time = milliseconds; }
  virtual int64_t getTime() const { return time; }
  virtual void start(Move lastMove, int32_t movesToGo, int64_t increment) = 0;
  virtual void moveMade(Move best, Move ponderMove) = 0;
  virtual void setPanic() = 0;
  virtual void clearPanic() = 0;
  virtual void iterationDone(int32_t depth, Move bestMove) = 0;
  virtual bool timeUp() = 0;

  // Milliseconds since start.
  int64_t elapsed() const { return clock() - startTime; }

  std::atomic<int64_t> time;  // ms: the clock, the time per move, or effectively unlimited
  int64_t startTime = 0;      // clock reading at start
  Engine* engine = nullptr;
  ClockFunction clock = nowMs;
};

// Games on a clock. `start` plans an allocation for the move from the time
// left, the increment and the moves assumed until the next control (the
// front end's count, else an estimate from the root position's material and
// move number), keeping levelPerMove back when the clock holds at least 1.5
// times that. The stop time (`target`) is the allocation, half or a quarter of
// it after a ponder hit, and never more than time / sqrt(2 * moves + 2).
// `iterationDone` stretches it when the best move changes or the root score
// swings; `timeUp` answers against it, or against 80% of the clock while a
// fail low at the root is being resolved (panic). The first two iterations
// always complete, and a ponder search never times out.
//
// Needs `engine` (its root Board, game history, command and root score)
// before the first start. Invariants after start: movesToGo >= 1,
// allocation >= 0, target >= 0; levelPerMove >= 0 always.
class DynamicTimeController : public TimeController {
 public:
  static constexpr int64_t INITIAL_TIME = 5000;

  DynamicTimeController() : TimeController(INITIAL_TIME) {}

  void setLevel(int32_t moves, int64_t milliseconds) override;
  void start(Move lastMove, int32_t movesToGo, int64_t increment) override;
  void moveMade(Move, Move ponderMove) override { expectedReply = ponderMove; }
  void setPanic() override { panic = true; }
  void clearPanic() override { panic = false; }
  void iterationDone(int32_t depth, Move bestMove) override;
  bool timeUp() override;

  bool startGuard = false;                   // timeUp answers false until iteration 2 is complete
  std::atomic<int32_t> movesPerControl{10};  // moves of the classical time control ("level")
  std::atomic<int64_t> controlTime{60000};   // base time of that control, ms
  int64_t allocation = 0;                    // planned time for this move, ms
  int64_t target = 0;                        // current stop time, ms since startTime
  int32_t movesToGo = 0;                     // moves assumed until the next control
  std::atomic<int64_t> levelPerMove{3000};   // (controlTime / movesPerControl) / 2, 0 without a move count
  bool ponderHitSeen = false;                // the previous decision began with a ponder hit
  Move expectedReply = NO_MOVE;              // the reply expected after the engine's last move
  Move lastBest = NO_MOVE;                   // best move of the last completed iteration
  bool panic = false;                        // the extended budget is in force
  // The root score the swing of the next iteration is measured from: that of
  // the early iterations, then the last one that stretched the target. Kept
  // across decisions, as the process has only the one dynamic controller.
  int32_t lastRootScore = 0;

 private:
  // Lowers the target to clockTime / sqrt(2 * movesToGo + 2).
  void capTarget(int64_t clockTime);
};

// A fixed time per move.
class FixedTimeController : public TimeController {
 public:
  static constexpr int64_t INITIAL_TIME = 5000;

  FixedTimeController() : TimeController(INITIAL_TIME) {}

  void setLevel(int32_t, int64_t milliseconds) override { time = milliseconds; }
  void start(Move, int32_t, int64_t) override { startTime = clock(); }
  void moveMade(Move, Move) override {}
  void setPanic() override {}
  void clearPanic() override {}
  void iterationDone(int32_t, Move) override {}
  bool timeUp() override { return elapsed() > time; }
};

// Searches that end only on command (analysis, pondering, the benchmark).
class UnlimitedTimeController : public TimeController {
 public:
  static constexpr int64_t UNLIMITED_TIME = 999999999;

  UnlimitedTimeController() : TimeController(UNLIMITED_TIME) {}

  void setLevel(int32_t, int64_t) override {}
  void start(Move, int32_t, int64_t) override { startTime = clock(); }
  void moveMade(Move, Move) override {}
  void setPanic() override {}
  void clearPanic() override {}
  void iterationDone(int32_t, Move) override {}
  bool timeUp() override { return false; }
};
