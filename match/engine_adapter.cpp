/*
 * Implements the protocol-independent half of an engine adapter on top of one EngineProcess:
 * start-up with a handshake, sending options, and two deadline-bound reading loops that subclasses
 * drive with line handlers. The healthy_ flag is the state these share. A failed start, a timeout
 * counted as a fault, or ended output clears it, and the destructor then skips the polite "quit".
 * Subclasses supply handshake, sendOption and the game calls, and pass each incoming line to a
 * handler until it answers DONE.
 */
#include "match/engine_adapter.h"

#include <algorithm>

namespace {

// How long an engine may take to leave after "quit" before it is killed.
constexpr auto QUIT_GRACE = std::chrono::milliseconds(1000);
// How long a process whose output ended may take to be reaped.
constexpr auto EXIT_WAIT = std::chrono::milliseconds(500);
// Floor used by shownTimeMs, so a clock at or below zero is shown as 1 ms.
constexpr int64_t MIN_SHOWN_TIME_MS = 1;

// Keeps what follows the last '/': "engines/foo" gives "foo", and a name without a slash is kept
// whole.
std::string programBaseName(const std::string& program) {
  size_t slash = program.rfind('/');
  return slash == std::string::npos ? program : program.substr(slash + 1);
}

}  // namespace

// With no configured name, the program's base name is used until setReportedName replaces it.
EngineAdapter::EngineAdapter(const EngineSettings& settings)
    : settings_(settings), name_(settings.name.empty() ? programBaseName(settings.program) : settings.name) {}

EngineAdapter::~EngineAdapter() {
  // Only a healthy engine is asked to quit and given QUIT_GRACE; one that already failed is killed
  // at once with zero grace.
  if (healthy_) process_.send("quit");
  process_.stop(healthy_ ? QUIT_GRACE : std::chrono::milliseconds(0));
}

bool EngineAdapter::start(std::string& error) {
  if (!process_.start(settings_, error)) {
    healthy_ = false;
    return false;
  }
  // Either failure clears healthy_, so the destructor skips "quit" and kills the process without
  // waiting.
  if (handshake(error)) return true;
  healthy_ = false;
  return false;
}

bool EngineAdapter::send(const std::string& line) { return process_.send(line); }

void EngineAdapter::sendOptions() {
  for (const auto& [name, value] : settings_.options) sendOption(name, value);
}

void EngineAdapter::sendCycledOptions() {
  // Round-robin by games started on this process: with values {a, b}, games 0, 1 and 2 get a, b
  // and a. This relies on every value list being non-empty, as the settings require. The counter
  // rises even when there are no cycled options.
  for (const auto& [name, values] : settings_.cycledOptions) sendOption(name, values[gamesStarted_ % values.size()]);
  gamesStarted_++;
}

void EngineAdapter::markEnded(std::string& error) {
  healthy_ = false;
  process_.stop(EXIT_WAIT);
  error = process_.exitDescription();
}

EngineAdapter::Wait EngineAdapter::readUntil(int64_t timeoutMs, const LineHandler& handler,
                                             const std::string& waitingFor, std::string& error, bool timeoutIsFault) {
  // The deadline is fixed once, so lines the handler ignores do not extend the wait.
  auto deadline = MatchClock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    switch (process_.readLine(line, deadline)) {
      case EngineProcess::ReadStatus::LINE:
        if (handler(line) == LineUse::DONE) return Wait::DONE;
        break;
      case EngineProcess::ReadStatus::TIMEOUT:
        // A timeout that is not a fault leaves the process and any buffered output in place for a
        // later read.
        if (timeoutIsFault) healthy_ = false;
        error = "no \"" + waitingFor + "\" within " + std::to_string(timeoutMs) + " ms";
        return Wait::TIMEOUT;
      case EngineProcess::ReadStatus::ENDED:
        // markEnded first writes the exit description into error, and the next line wraps it, e.g.
        // "the engine ended (signal 11) while waiting for ...".
        markEnded(error);
        error = "the engine ended (" + error + ") while waiting for \"" + waitingFor + "\"";
        return Wait::ENDED;
    }
  }
}

EngineReply EngineAdapter::awaitReply(MatchClock::time_point sent, int64_t giveUpMs,
                                      const std::function<LineUse(const std::string&, EngineReply&)>& handler) {
  EngineReply reply;
  // The give-up time counts from when the request was sent, so time spent before this call is
  // included.
  auto deadline = sent + std::chrono::milliseconds(giveUpMs);
  std::string line;
  for (;;) {
    EngineProcess::ReadStatus status = process_.readLine(line, deadline);
    // Elapsed time is measured after every read, so the reply carries the time up to its last
    // line, or up to the timeout or end of output.
    reply.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(MatchClock::now() - sent).count();
    // Unlike readUntil, a missed reply here is always a fault.
    if (status == EngineProcess::ReadStatus::TIMEOUT) {
      healthy_ = false;
      reply.kind = EngineReply::Kind::NO_REPLY;
      return reply;
    }
    if (status == EngineProcess::ReadStatus::ENDED) {
      reply.kind = EngineReply::Kind::ENDED;
      // The reply text becomes the process's exit description, which applyReply shows after
      // "crashes:".
      markEnded(reply.text);
      return reply;
    }
    // The handler may write into reply on any line; fields set by earlier lines remain when a
    // later line completes the reply.
    if (handler(line, reply) == LineUse::DONE) return reply;
  }
}

void EngineAdapter::setReportedName(const std::string& reported) {
  // A configured name always wins, and an empty reported name never replaces the current one.
  if (settings_.name.empty() && !reported.empty()) name_ = reported;
}

// E.g. -250 ms and 0 ms are both shown as 1 ms, while 900 ms stays 900.
int64_t shownTimeMs(int64_t remainingMs) { return std::max(remainingMs, MIN_SHOWN_TIME_MS); }

void splitCommandWord(const std::string& line, std::string& word, std::string& rest) {
  // Leading spaces and tabs are skipped; a blank or whitespace-only line gives an empty word and
  // an empty rest.
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) {
    word.clear();
    rest.clear();
    return;
  }
  size_t end = line.find_first_of(" \t", start);
  word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // For "  go  depth 5", word is "go" and rest is "depth 5". Only whitespace after the word gives
  // an empty rest.
  size_t restStart = end == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", end);
  rest = restStart == std::string::npos ? "" : line.substr(restStart);
}
