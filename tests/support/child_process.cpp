/*
 * Runs a program through fork and execv, with pipes on its standard input and output and its
 * standard error sent to a file. Output is taken only while a caller reads or writes. readSome
 * takes one chunk into output_, take splits it at newlines into lines_, and the readers hand lines
 * out from next_ on. reaped polls waitpid without blocking and keeps the exit status. finish and
 * the destructor close input first, so the child sees end of input, and then wait for it or kill
 * it. A failed pipe2 leaves pid_ at -1, which reaped treats as already ended.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "support/file_contents.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t READ_CHUNK = 4096;
// How long finish() waits for output before it looks again whether the child
// has ended.
constexpr auto EXIT_POLL = std::chrono::milliseconds(10);

std::chrono::milliseconds timeUntil(Clock::time_point deadline) {
  // Clamped at zero because a negative poll timeout waits forever once the deadline has passed.
  return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                  std::chrono::milliseconds(0));
}

// Runs in the forked child, so it calls only what is safe after a fork in a
// process with threads: the arguments are prepared before.
[[noreturn]] void startChild(const char* directory, const char* program, char* const* argv, int input, int output,
                             const char* errorFile) {
  // The file is opened in the child, and dup2 onto descriptor 2 drops O_CLOEXEC for the copy only,
  // so the original closes at exec.
  int error = open(errorFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (error < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(error, STDERR_FILENO) < 0 ||
      chdir(directory) != 0) {
    // Exit status 127 tells setup failure apart, and finish reports it.
    _exit(127);
  }
  execv(program, argv);
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& directory, const std::string& program,
                           const std::vector<std::string>& arguments) {
  // A child that has ended must not take the test down with SIGPIPE on the
  // next write.
  signal(SIGPIPE, SIG_IGN);
  std::string errorFile = errorDirectory_.path() + "/stderr";
  // The argument pointers refer to strings that outlive the fork, and the child works on its own
  // copy of that memory.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int toChild[2], fromChild[2];
  // O_CLOEXEC keeps the pipe ends out of the executed program except the ones dup2 put on its
  // standard descriptors.
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    startChild(directory.c_str(), program.c_str(), argv.data(), toChild[0], fromChild[1], errorFile.c_str());
  }
  // The parent drops the child's ends; otherwise the output pipe would never report its end,
  // because the parent itself would hold the write side.
  close(toChild[0]);
  close(fromChild[1]);
  toChild_ = toChild[1];
  fromChild_ = fromChild[0];
  // write() reads on while the pipe is full, so writing must not block.
  fcntl(toChild_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  closeInput();
  if (!reaped()) killChild();
  if (fromChild_ >= 0) close(fromChild_);
}

void ChildProcess::write(const std::string& text) {
  auto deadline = Clock::now() + HANG_TIME_OUT;
  for (size_t done = 0; toChild_ >= 0 && done < text.size();) {
    ssize_t written = ::write(toChild_, text.data() + done, text.size() - done);
    if (written > 0) {
      done += size_t(written);
      continue;
    }
    if (errno != EAGAIN) return;  // the child no longer reads its input
    pollfd ready[] = {{toChild_, POLLOUT, 0}, {fromChild_, POLLIN, 0}};
    // Waits for room to write or for output. On timeout or error it gives up, and the text may
    // then be only partly written.
    if (poll(ready, 2, int(timeUntil(deadline).count())) <= 0) return;
    // Draining output with no wait frees a child that is blocked writing, so it can read again.
    if (ready[1].revents != 0) readSome(std::chrono::milliseconds(0));
  }
}

void ChildProcess::send(const std::string& line) { write(line + "\n"); }

void ChildProcess::interrupt() {
  if (!ended_) kill(pid_, SIGINT);
}

void ChildProcess::closeInput() {
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
}

std::optional<std::string> ChildProcess::readLine() {
  // The predicate accepts any line, so at most one line is handed out.
  std::vector<std::string> read = readUntil([](const std::string&) { return true; });
  if (read.empty()) return std::nullopt;
  return read.back();
}

std::vector<std::string> ChildProcess::readUntil(const std::string& prefix) {
  return readUntil([&](const std::string& line) { return line.starts_with(prefix); });
}

std::optional<std::string> ChildProcess::waitFor(const LineTest& matches) {
  std::vector<std::string> read = readUntil(matches);
  // readUntil returns what it got on timeout or end of output, so the last line has to be tested
  // again.
  if (read.empty() || !matches(read.back())) return std::nullopt;
  return read.back();
}

std::optional<std::string> ChildProcess::waitForPrefix(const std::string& prefix) {
  return waitFor([&](const std::string& line) { return line.starts_with(prefix); });
}

std::vector<std::string> ChildProcess::readUntil(const LineTest& last) {
  auto deadline = Clock::now() + HANG_TIME_OUT;
  std::vector<std::string> read;
  for (;;) {
    // Lines already taken, for example during write(), are handed out before anything new is read.
    while (next_ < lines_.size()) {
      read.push_back(lines_[next_++]);
      if (last(read.back())) return read;
    }
    if (fromChild_ < 0 || Clock::now() >= deadline) return read;
    readSome(timeUntil(deadline));
  }
}

int ChildProcess::finish() {
  closeInput();
  auto deadline = Clock::now() + HANG_TIME_OUT;
  // Output is read while waiting, so a child blocked on a full pipe can still reach its exit.
  while (!reaped()) {
    if (Clock::now() >= deadline) {
      killChild();
      break;
    }
    if (fromChild_ >= 0) {
      readSome(EXIT_POLL);
    } else {
      std::this_thread::sleep_for(EXIT_POLL);
    }
  }
  // All the child wrote is in the pipe now. Whatever it started may hold the
  // pipe open for longer, so the rest is taken without waiting for its end.
  while (fromChild_ >= 0 && readSome(std::chrono::milliseconds(0))) {
  }
  if (fromChild_ >= 0) close(fromChild_);
  fromChild_ = -1;
  return exitStatus_;
}

std::string ChildProcess::errors() const { return readWholeFile(errorDirectory_.path() + "/stderr"); }

bool ChildProcess::readSome(std::chrono::milliseconds timeOut) {
  pollfd ready{fromChild_, POLLIN, 0};
  // A timeout or poll failure returns false. End of file or a read error closes the pipe and
  // returns true, and the next call then sees fromChild_ below zero.
  if (fromChild_ < 0 || poll(&ready, 1, int(timeOut.count())) <= 0) return false;
  char chunk[READ_CHUNK];
  ssize_t got = read(fromChild_, chunk, sizeof chunk);
  if (got <= 0) {
    close(fromChild_);
    fromChild_ = -1;
  } else {
    take(chunk, size_t(got));
  }
  return true;
}

void ChildProcess::take(const char* bytes, size_t count) {
  output_.append(bytes, count);
  // lineStart_ carries over between chunks: "ab" followed by "c\n" gives the line "abc", and an
  // unfinished tail stays in output_ only.
  for (size_t end = output_.find('\n', lineStart_); end != std::string::npos; end = output_.find('\n', lineStart_)) {
    lines_.push_back(output_.substr(lineStart_, end - lineStart_));
    lineStart_ = end + 1;
  }
}

bool ChildProcess::reaped() {
  if (pid_ <= 0 || ended_) return true;
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  // With WNOHANG, 0 means still running; any other result, an error included, counts as ended.
  if (done == 0) return false;
  ended_ = true;
  // Only a normal exit sets the status; death by a signal leaves -1.
  if (done == pid_ && WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
  return true;
}

void ChildProcess::killChild() {
  kill(pid_, SIGKILL);
  // The blocking wait reaps the killed child, so no zombie remains.
  waitpid(pid_, nullptr, 0);
  ended_ = true;
}
