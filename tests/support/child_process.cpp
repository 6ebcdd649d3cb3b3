#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace {

constexpr size_t READ_CHUNK = 4096;
constexpr auto EXIT_POLL = std::chrono::milliseconds(2);

void startChild(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments,
                int input, int output) {
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  int error = open((directory + "/stderr.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (error >= 0) dup2(error, STDERR_FILENO);
  if (chdir(directory.c_str()) != 0) _exit(127);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& directory, const std::string& program,
                           const std::vector<std::string>& arguments) {
  // A child that ended must not take the test down with SIGPIPE on the next send.
  signal(SIGPIPE, SIG_IGN);
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) startChild(directory, program, arguments, toChild[0], fromChild[1]);
  close(toChild[0]);
  close(fromChild[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
}

ChildProcess::~ChildProcess() {
  closeInput();
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

void ChildProcess::send(const std::string& line) {
  std::string text = line + "\n";
  for (size_t done = 0; done < text.size();) {
    ssize_t written = write(input_, text.data() + done, text.size() - done);
    if (written <= 0) return;
    done += size_t(written);
  }
}

void ChildProcess::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

void ChildProcess::interrupt() {
  if (pid_ > 0 && !reaped_) kill(pid_, SIGINT);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (outputEnded_ || left.count() <= 0) return std::nullopt;
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, int(left.count())) <= 0) continue;
    char chunk[READ_CHUNK];
    ssize_t got = read(output_, chunk, sizeof chunk);
    if (got <= 0) {
      outputEnded_ = true;
    } else {
      pending_.append(chunk, size_t(got));
    }
  }
}

std::vector<std::string> ChildProcess::readUntil(const std::string& prefix, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> lines;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    std::optional<std::string> line = readLine(std::max(left, std::chrono::milliseconds(0)));
    if (!line) return lines;
    lines.push_back(*line);
    if (line->rfind(prefix, 0) == 0) return lines;
  }
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0 || reaped_) return exitStatus_;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      reaped_ = true;
      return exitStatus_;
    }
    std::this_thread::sleep_for(EXIT_POLL);
  }
  reaped_ = true;
  if (WIFEXITED(status)) exitStatus_ = WEXITSTATUS(status);
  return exitStatus_;
}
