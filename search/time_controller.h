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

// Games on a clock: a budget per move from the remaining time, the expected
// number of moves and the increment, stretched when the best move changes or
// the score swings and cut short after a ponder hit.
class DynamicTimeController : public TimeController {
 public:
  static constexpr int64_t INITIAL_TIME = 5000;

  DynamicTimeController() : TimeController(INITIAL_TIME) {}

  void setLevel(int32_t moves, int64_t milliseconds) override;
  void start(Move lastMove, int32_t movesToGo, int64_t increment) override;
  void moveMade(Move best, Move ponderMove) override;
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
  std::atomic<int64_t> levelPerMove{3000};   // (controlTime / movesPerControl) / 2
  bool ponderHitSeen = false;                // the previous decision began with a ponder hit
  Move expectedReply = NO_MOVE;              // the reply expected after the engine's last move
  Move lastBest = NO_MOVE;                   // best move of the last completed iteration
  bool panic = false;                        // the extended budget is in force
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
