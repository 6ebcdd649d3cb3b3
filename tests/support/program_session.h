#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_files.h"

// A conversation with a running program: lines go to its standard input as
// the test sends them, and its standard output is read line by line as the
// test waits for replies. Standard error goes to a file. The program is
// killed when the session ends while it still runs.
class ProgramSession {
 public:
  // Long enough for the slowest sanitizer build; only a hang reaches it.
  static constexpr std::chrono::seconds HANG_TIME_OUT{120};

  ProgramSession(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments);
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // Sends the line and "\n".
  void send(const std::string& line);
  // The first output line after the last one a wait returned that satisfies
  // `matches`; nullopt when none arrives in time or the output ends.
  std::optional<std::string> waitFor(const std::function<bool(const std::string&)>& matches,
                                     std::chrono::milliseconds timeOut = HANG_TIME_OUT);
  std::optional<std::string> waitForPrefix(const std::string& prefix,
                                           std::chrono::milliseconds timeOut = HANG_TIME_OUT);
  // Sends "ping n" and waits for "pong n": every earlier command has been
  // handled. Returns the output lines that arrived after the last wait and
  // before the pong.
  std::vector<std::string> sync();
  // Closes standard input, reads the rest of the output and returns the exit
  // status (-1 when the program did not exit normally or not in time).
  int finish();

  // Every output line so far, without its "\n".
  const std::vector<std::string>& lines() const { return lines_; }
  // What the program wrote on standard error so far.
  std::string errors() const;

 private:
  // Reads what is available within the time left; false at the end of output.
  bool readSome(std::chrono::steady_clock::time_point deadline);

  TempDirectory io_;
  pid_t child_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
  size_t next_ = 0;  // first line the next wait looks at
  int pings_ = 0;
};
