/*
 * Tracks each side's remaining time in one game and turns time controls to and from seconds text.
 * GameClock copies the control and starts both sides at baseMs. charge changes the clock only
 * under CLOCK, so MOVE_TIME and DEPTH games leave the remaining time at baseMs.
 */
#include "match/time_control.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double MS_PER_SECOND = 1000.0;

bool parseSeconds(const std::string& text, int64_t& ms) {
  if (text.empty()) return false;
  char* end = nullptr;
  double seconds = std::strtod(text.c_str(), &end);
  // Trailing characters and negatives are rejected, and !(seconds >= 0) also rejects NaN; "0.1"
  // gives 100 ms.
  if (*end != '\0' || !(seconds >= 0)) return false;
  ms = std::llround(seconds * MS_PER_SECOND);
  return true;
}

}  // namespace

GameClock::GameClock(const TimeControl& control) : control_(control) {
  remainingMs_[0] = remainingMs_[1] = control.baseMs;
}

int64_t GameClock::allowedMs(int colour, const ReplyTiming& timing) const {
  switch (control_.kind) {
    // Under a clock the limit is the time left plus the margin; the time left can be negative
    // after a move that overdrew it.
    case TimeControl::Kind::CLOCK: return remainingMs_[colour] + timing.timeMarginMs;
    case TimeControl::Kind::MOVE_TIME: return control_.moveTimeMs + timing.timeMarginMs;
    case TimeControl::Kind::DEPTH: return -1;
  }
  return -1;
}

int64_t GameClock::giveUpMs(int colour, const ReplyTiming& timing) const {
  int64_t allowed = allowedMs(colour, timing);
  // Depth limits wait the stall timeout; timed moves wait the grace period past the flag, e.g.
  // 1000 + 50 + 1000 = 2050 ms with one second left.
  return allowed < 0 ? timing.stallTimeoutMs : allowed + STALL_GRACE_MS;
}

void GameClock::charge(int colour, int64_t elapsedMs) {
  if (control_.kind != TimeControl::Kind::CLOCK) return;
  remainingMs_[colour] += control_.incrementMs - elapsedMs;
}

bool parseClockText(const std::string& text, TimeControl& control) {
  size_t plus = text.find('+');
  int64_t base = 0, increment = 0;
  // With no '+', find returns npos and substr takes the whole text as the base; a zero base is
  // rejected, but a zero increment is allowed.
  if (!parseSeconds(text.substr(0, plus), base) || base <= 0) return false;
  if (plus != std::string::npos && !parseSeconds(text.substr(plus + 1), increment)) return false;
  control.kind = TimeControl::Kind::CLOCK;
  control.baseMs = base;
  control.incrementMs = increment;
  return true;
}

std::string secondsText(int64_t ms) {
  std::string text = std::to_string(ms / 1000);
  int64_t fraction = ms % 1000;
  if (fraction == 0) return text;
  // Adding 1000 keeps the leading zeros: 1050 ms has fraction 50, giving "050", trimmed to "05",
  // so the text is "1.05".
  std::string digits = std::to_string(1000 + fraction).substr(1);
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

std::string timeControlTag(const TimeControl& control) {
  switch (control.kind) {
    case TimeControl::Kind::CLOCK: {
      std::string tag = secondsText(control.baseMs);
      if (control.incrementMs) tag.append("+").append(secondsText(control.incrementMs));
      return tag;
    }
    case TimeControl::Kind::MOVE_TIME: return std::string("1/").append(secondsText(control.moveTimeMs));
    case TimeControl::Kind::DEPTH: return "-";
  }
  return "-";
}
