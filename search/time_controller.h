#pragma once

#include <cstdint>

#include "board/types.h"

struct Engine;

// Decides how long a search may run. Each front end embeds one controller of
// every policy and points the Engine at the one that fits the current search.
// The search asks it at the start of a move decision (start), after every
// iteration (iterationDone), around aspiration failures (setPanic,
// clearPanic) and every 64 nodes (timeUp).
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

  int64_t time;           // milliseconds: the clock, the time per move, or effectively unlimited
  int64_t startTime = 0;  // clock reading at start
  Engine* engine = nullptr;
};

// Searches that end only on command (analysis, pondering, the benchmark).
class UnlimitedTimeController : public TimeController {
 public:
  static constexpr int64_t UNLIMITED_TIME = 999999999;

  UnlimitedTimeController() : TimeController(UNLIMITED_TIME) {}

  void setLevel(int32_t, int64_t) override {}
  void start(Move, int32_t, int64_t) override;
  void moveMade(Move, Move) override {}
  void setPanic() override {}
  void clearPanic() override {}
  void iterationDone(int32_t, Move) override {}
  bool timeUp() override { return false; }
};
