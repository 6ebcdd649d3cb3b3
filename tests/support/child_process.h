#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_files.h"

// A program running as a child process in a working directory of the test's
// choice, with pipes on its standard input and output. Its standard output is
// read as the test asks for it and kept, as bytes and as lines; its standard
// error goes to a file of the child's own. The reads hand out the lines in
// order, each once. Every wait gives up after HANG_TIME_OUT; a child still
// running at destruction is killed.
class ChildProcess {
 public:
  // Long enough for the slowest sanitizer build; only a hang reaches it.
  static constexpr std::chrono::seconds HANG_TIME_OUT{120};

  using LineTest = std::function<bool(const std::string&)>;

  ChildProcess(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes the text as it is to standard input. While the pipe is full the
  // output is read on, so that a child blocked on writing cannot block the
  // test in turn.
  void write(const std::string& text);
  // Writes the line and "\n".
  void send(const std::string& line);
  void closeInput();
  // Sends SIGINT, as Ctrl-C on a terminal does.
  void interrupt();

  // The next line, without its "\n"; nothing when the output ended or no
  // line came in time.
  std::optional<std::string> readLine();
  // The lines up to and including the first that satisfies `last`; the last
  // line is that one unless the output ended or no such line came in time.
  std::vector<std::string> readUntil(const LineTest& last);
  // The lines up to and including the first that starts with `prefix`.
  std::vector<std::string> readUntil(const std::string& prefix);
  // The first line that satisfies `matches`, passing over the lines before
  // it; nothing when the output ended or no such line came in time.
  std::optional<std::string> waitFor(const LineTest& matches);
  std::optional<std::string> waitForPrefix(const std::string& prefix);

  // Closes standard input, reads the output until the child ends and returns
  // its exit status: -1 when it did not exit normally or not in time (it is
  // killed then). The output is complete afterwards.
  int finish();

  // Every complete output line so far, without its "\n", handed out or not.
  const std::vector<std::string>& lines() const { return lines_; }
  // Every byte of output so far.
  const std::string& output() const { return output_; }
  // What the child wrote on standard error so far.
  std::string errors() const;

 private:
  // Waits up to `timeOut` for output and takes one chunk of it, or notes its
  // end; false when nothing came.
  bool readSome(std::chrono::milliseconds timeOut);
  void take(const char* bytes, size_t count);
  // Whether the child has ended; reaps it and keeps its status then.
  bool reaped();
  void killChild();

  TempDirectory errorDirectory_;  // holds the standard error file
  pid_t pid_ = -1;
  int toChild_ = -1;    // -1 once standard input is closed
  int fromChild_ = -1;  // -1 once the output has ended or is complete
  std::string output_;
  std::vector<std::string> lines_;
  size_t lineStart_ = 0;  // where the incomplete last line of output_ starts
  size_t next_ = 0;       // the first line not yet handed out
  int exitStatus_ = -1;   // -1 until the child exited normally
  bool ended_ = false;    // reaped, or killed
};
