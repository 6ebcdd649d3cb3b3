#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "match/engine_settings.h"

using MatchClock = std::chrono::steady_clock;

// An engine program running as a child process, with pipes on its standard
// input and output. Lines are written whole and read with a deadline. The
// process is ended (input closed, then killed after a grace period) when the
// object is destroyed.
class EngineProcess {
 public:
  enum class ReadStatus { LINE, TIMEOUT, ENDED };

  EngineProcess() = default;
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  // Starts the program of `settings` in its working folder. False (with the
  // reason in `error`) when a pipe cannot be made or the process not forked;
  // a program that cannot be executed shows up as an ended output instead.
  bool start(const EngineSettings& settings, std::string& error);
  // Writes `line` and "\n"; false when the engine no longer reads its input.
  bool send(const std::string& line);
  // The next complete line without its line end (a "\r" before it is removed).
  ReadStatus readLine(std::string& line, MatchClock::time_point deadline);
  // Closes the engine's input, waits up to `grace` for it to exit, then kills it.
  void stop(std::chrono::milliseconds grace);
  // How the process ended ("exit status 3", "signal 11"), or "running".
  std::string exitDescription();

 private:
  bool reap(bool wait);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;  // bytes read that do not yet form a complete line
  bool outputEnded_ = false;
  bool reaped_ = false;
  int status_ = 0;  // the wait status once reaped
};
