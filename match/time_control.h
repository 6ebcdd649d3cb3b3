#pragma once

#include <cstdint>
#include <string>

// The limit every move of a match is played under: a fixed depth, a fixed
// time per move, or a real clock of a base time plus an increment per move.
struct TimeControl {
  enum class Kind { DEPTH, MOVE_TIME, CLOCK };
  Kind kind = Kind::DEPTH;
  int32_t depth = 0;
  int64_t moveTimeMs = 0;
  int64_t baseMs = 0;
  int64_t incrementMs = 0;
};

// When the referee stops waiting for a move. The margin absorbs what is not
// the engine's thinking: pipe transfer, process scheduling on a loaded
// machine and the referee's own reading; a move that arrives later than the
// time left plus the margin loses on time. After the flag falls the referee
// waits a grace period more, so that a late move can be told from an engine
// that does not answer at all (a stall). Depth-limited moves have no time
// limit; they stall after `stallTimeoutMs`.
struct ReplyTiming {
  int64_t timeMarginMs = 50;
  int64_t stallTimeoutMs = 60000;
};

// Extra waiting after the flag before an engine counts as stalled.
constexpr int64_t STALL_GRACE_MS = 1000;

// The time each side has left in one game.
class GameClock {
 public:
  explicit GameClock(const TimeControl& control);

  int64_t remainingMs(int colour) const { return remainingMs_[colour]; }
  // The time the engine may use before its move is late; -1 without a limit.
  int64_t allowedMs(int colour, const ReplyTiming& timing) const;
  // When the referee gives up waiting for a reply.
  int64_t giveUpMs(int colour, const ReplyTiming& timing) const;
  // Charges a move's thinking time and adds the increment.
  void charge(int colour, int64_t elapsedMs);

 private:
  TimeControl control_;
  int64_t remainingMs_[2];
};

// "10+0.1", "60" (seconds, decimals allowed) into a clock control.
bool parseClockText(const std::string& text, TimeControl& control);
// The PGN TimeControl tag value: "10+0.1", "1/2" (seconds per move) or "-".
std::string timeControlTag(const TimeControl& control);
// Seconds with up to three decimals and no trailing zeros: 100 ms is "0.1".
std::string secondsText(int64_t ms);
