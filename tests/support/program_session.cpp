/*
 * Drives an interactive child process over two pipes. The constructor forks and executes the
 * program with standard input and output on the pipes and standard error in a file of a private
 * temporary directory. send writes lines, and readSome gathers output into complete lines.
 * waitFor, waitForPrefix and sync consume those lines through the shared cursor next_. finish
 * closes input and drains output before reaping the child, and the destructor kills a child that
 * still runs.
 */
#include "support/program_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Bytes read per call; a longer line is joined across reads in partial_.
constexpr size_t READ_CHUNK = 4096;
// The interval between non-blocking waitpid checks while finish waits for the exit.
constexpr auto EXIT_POLL = std::chrono::milliseconds(10);

}  // namespace

ProgramSession::ProgramSession(const std::string& directory, const std::string& program,
                               const std::vector<std::string>& arguments) {
  int toChild[2], fromChild[2];
  // If a pipe cannot be made, the session has no child and its descriptors stay at -1. send then
  // does nothing, waits return nullopt and finish returns -1.
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
  std::string errorFile = io_.path() + "/stderr";
  // argv starts with the program path and ends with the null pointer that execv requires.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  child_ = fork();
  if (child_ == 0) {
    // In the child, standard error goes to the session's file, created or truncated with
    // owner-only permissions.
    int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit status 127 means setup or exec failed in the child; finish returns it like any other
    // status.
    if (error < 0 || dup2(toChild[0], 0) < 0 || dup2(fromChild[1], 1) < 0 || dup2(error, 2) < 0) _exit(127);
    // The child closes its copy of the input pipe's write end, so it sees end of input once the
    // parent closes input_.
    close(toChild[1]);
    close(fromChild[0]);
    if (chdir(directory.c_str()) != 0) _exit(127);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent closes the child's ends, so reading output_ reaches end of file when the child
  // exits.
  close(toChild[0]);
  close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
  // A program that has ended must not end the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

ProgramSession::~ProgramSession() {
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
  // waitpid returning 0 means the child still runs. Only then is it killed, and it is reaped
  // afterwards.
  if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) == 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
}

void ProgramSession::send(const std::string& line) {
  std::string text = line + "\n";
  const char* data = text.data();
  size_t left = text.size();
  while (input_ >= 0 && left > 0) {
    ssize_t written = write(input_, data, left);
    // A failed or empty write drops the rest of the line. With SIGPIPE ignored, writing to an
    // ended program fails here instead of raising a signal.
    if (written <= 0) return;
    data += written;
    left -= size_t(written);
  }
}

bool ProgramSession::readSome(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // Returns false once the time left, rounded down to whole milliseconds, is gone or the output
  // has ended.
  if (left.count() <= 0 || output_ < 0) return false;
  pollfd descriptor{output_, POLLIN, 0};
  // A poll time-out or error returns true with nothing read, leaving the caller to check the
  // deadline.
  if (poll(&descriptor, 1, int(left.count())) <= 0) return true;
  char chunk[READ_CHUNK];
  ssize_t got = read(output_, chunk, sizeof chunk);
  // End of file or a read error closes the output, and every later call returns false at once.
  if (got <= 0) {
    close(output_);
    output_ = -1;
    return false;
  }
  partial_.append(chunk, size_t(got));
  // Complete lines move to lines_ without their "\n", and an unterminated tail stays: "ab\ncd"
  // gives the line "ab" and keeps "cd".
  for (size_t end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
    lines_.push_back(partial_.substr(0, end));
    partial_.erase(0, end + 1);
  }
  return true;
}

std::optional<std::string> ProgramSession::waitFor(const std::function<bool(const std::string&)>& matches,
                                                   std::chrono::milliseconds timeOut) {
  auto deadline = std::chrono::steady_clock::now() + timeOut;
  for (;;) {
    // Buffered lines are searched before any read, so a reply that came in during an earlier wait
    // is still found. next_ also passes lines that do not match, so no later wait sees them.
    for (; next_ < lines_.size(); next_++) {
      if (matches(lines_[next_])) return lines_[next_++];
    }
    // Ends with nullopt once the output has ended or the deadline has passed; otherwise it reads
    // more and searches the new lines.
    if (!readSome(deadline) && (output_ < 0 || std::chrono::steady_clock::now() >= deadline)) return std::nullopt;
  }
}

std::optional<std::string> ProgramSession::waitForPrefix(const std::string& prefix, std::chrono::milliseconds timeOut) {
  return waitFor([&](const std::string& line) { return line.starts_with(prefix); }, timeOut);
}

std::vector<std::string> ProgramSession::sync() {
  size_t from = next_;
  // Each sync uses a fresh number, so a pong left over from an earlier sync cannot pass for this
  // one.
  std::string pong = "pong " + std::to_string(++pings_);
  send("ping " + std::to_string(pings_));
  // A missing pong gives an empty list, the same as a sync with no lines in between.
  if (!waitFor([&](const std::string& line) { return line == pong; })) return {};
  return std::vector<std::string>(lines_.begin() + long(from), lines_.begin() + long(next_ - 1));
}

int ProgramSession::finish() {
  // Closing standard input lets a program that reads until end of input exit.
  if (input_ >= 0) close(input_);
  input_ = -1;
  auto deadline = std::chrono::steady_clock::now() + HANG_TIME_OUT;
  // Output is drained until end of file or HANG_TIME_OUT, so the child is not stuck writing to a
  // full pipe. The same deadline also bounds the wait for its exit.
  while (readSome(deadline)) {
  }
  int status = 0;
  while (child_ > 0) {
    pid_t done = waitpid(child_, &status, WNOHANG);
    if (done == child_) {
      child_ = -1;
      // A child ended by a signal gives -1. child_ is cleared so the destructor does not wait for
      // it again.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // After the deadline, -1 is returned and the still-running child is left for the destructor to
    // kill.
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(EXIT_POLL);
  }
  return -1;
}

std::string ProgramSession::errors() const {
  // The file is read afresh on each call, so it holds whatever the child has written so far.
  std::ifstream file(io_.path() + "/stderr", std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}
