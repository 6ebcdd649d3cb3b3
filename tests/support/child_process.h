#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program running as a child process with pipes on standard input and
// output, driven line by line; its standard error goes to the file
// "stderr.log" in its working directory. A child still running at
// destruction is killed.
class ChildProcess {
 public:
  static constexpr std::chrono::milliseconds HANG_TIME_OUT{30000};

  ChildProcess(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes the line and "\n" to the child's standard input.
  void send(const std::string& line);
  void closeInput();
  // Sends SIGINT, as Ctrl-C on a terminal does.
  void interrupt();
  // The next line of standard output without its "\n"; nothing at the end
  // of the output or when no line is complete within `timeout`.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout = HANG_TIME_OUT);
  // Reads lines up to and including the first that starts with `prefix`;
  // the last line read is that one unless the output ended or timed out.
  std::vector<std::string> readUntil(const std::string& prefix, std::chrono::milliseconds timeout = HANG_TIME_OUT);
  // Waits for the child to end: its exit status, or -1 when it did not exit
  // normally within `timeout` (it is killed then).
  int wait(std::chrono::milliseconds timeout = HANG_TIME_OUT);

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;  // output read but not yet returned as a line
  bool outputEnded_ = false;
  bool reaped_ = false;
  int exitStatus_ = -1;  // -1 until it exited normally
};
