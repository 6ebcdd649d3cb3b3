/*
 * Runs an engine as a forked child connected by two pipes and offers line-based, deadline-bound
 * input and output over them. start resolves the program, builds argv and forks; the child rewires
 * its standard streams and execs. readLine collects raw reads in pending_ and returns whole lines,
 * reporting the end once a read returns zero or fails. stop closes the engine's input, polls
 * waitpid until the grace period ends, then kills and reaps, and only then closes the output pipe;
 * exitDescription reads the saved wait status.
 */
#include "match/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

// A read takes at most this many bytes; a longer line is assembled across several reads in
// pending_.
constexpr size_t READ_CHUNK = 4096;
// Interval between non-blocking reap attempts while a grace period runs.
constexpr auto EXIT_POLL = std::chrono::milliseconds(5);
// The child's exit status when chdir or execv fails, which exitDescription reports as the program
// not being started. A program that itself exits with 127 looks the same.
constexpr int EXEC_FAILED_STATUS = 127;

// A program named with a folder is found from the current folder, before the
// child changes to its working folder; a bare name is looked up on PATH. The
// search happens here because the forked child may only make
// async-signal-safe calls, which a PATH search is not.
std::string resolvedProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return std::filesystem::absolute(program).string();
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  // The loop runs one step past the last colon so that the final entry is tried. An empty entry
  // means the current folder: PATH "/usr/bin:" tries /usr/bin/prog, then ./prog. An unset or empty
  // PATH tries only ./prog.
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = end > start ? folders.substr(start, end - start) : ".";
    std::string candidate = folder + "/" + program;
    // The first executable candidate wins and is made absolute, so the child's later chdir cannot
    // change which file runs.
    if (access(candidate.c_str(), X_OK) == 0) return std::filesystem::absolute(candidate).string();
    start = end + 1;
  }
  // With no match the bare name is returned; execv then fails in the child and its output simply
  // ends.
  return program;
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void execEngine(const std::vector<char*>& argv, const char* directory, const char* stderrPath, int input,
                             int output) {
  // The pipe ends were made close-on-exec, so only these dup2 copies survive execv.
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  // An empty path sends standard error to /dev/null; if the open fails, standard error stays the
  // parent's.
  int error = stderrPath[0] ? open(stderrPath, O_WRONLY | O_CREAT | O_APPEND, 0644) : open("/dev/null", O_WRONLY);
  if (error >= 0) dup2(error, STDERR_FILENO);
  // The folder is changed only here, after the parent has already made the program and log paths
  // absolute.
  if (directory[0] && chdir(directory) != 0) _exit(EXEC_FAILED_STATUS);
  execv(argv[0], argv.data());
  _exit(EXEC_FAILED_STATUS);
}

}  // namespace

// Zero grace: a process still running is killed at once.
EngineProcess::~EngineProcess() { stop(std::chrono::milliseconds(0)); }

bool EngineProcess::start(const EngineSettings& settings, std::string& error) {
  // An engine that has exited must not end the match with SIGPIPE on the next write.
  signal(SIGPIPE, SIG_IGN);
  std::string program = resolvedProgram(settings.program);
  // Made absolute before the fork, so the child's chdir does not move the log file.
  std::string stderrPath = settings.stderrPath.empty() ? "" : std::filesystem::absolute(settings.stderrPath).string();
  std::vector<char*> argv{program.data()};
  // argv points into these local copies, which stay alive across the fork; execv needs a mutable,
  // null-terminated char* array.
  std::vector<std::string> arguments = settings.arguments;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Close-on-exec keeps these pipes out of engines started by other threads,
  // whose copies would otherwise hide this engine's end of output.
  int toEngine[2], fromEngine[2];
  // Each failure closes whatever pipe ends were already made before returning.
  if (pipe2(toEngine, O_CLOEXEC) != 0) {
    error = "cannot create a pipe";
    return false;
  }
  if (pipe2(fromEngine, O_CLOEXEC) != 0) {
    close(toEngine[0]);
    close(toEngine[1]);
    error = "cannot create a pipe";
    return false;
  }
  pid_ = fork();
  // Only the child, where fork returned 0, enters execEngine, which never returns.
  if (pid_ == 0) execEngine(argv, settings.directory.c_str(), stderrPath.c_str(), toEngine[0], fromEngine[1]);
  // The parent drops the child's ends in every case, so that a read sees end of output once the
  // child's copies are gone.
  close(toEngine[0]);
  close(fromEngine[1]);
  if (pid_ < 0) {
    close(toEngine[1]);
    close(fromEngine[0]);
    error = "cannot start a process";
    return false;
  }
  // The parent keeps the write end of the engine's input and the read end of its output.
  input_ = toEngine[1];
  output_ = fromEngine[0];
  return true;
}

bool EngineProcess::send(const std::string& line) {
  if (input_ < 0) return false;
  // The newline is appended first so the line goes out as one buffer, and a partial write is
  // resumed from where it stopped.
  std::string text = line + "\n";
  for (size_t done = 0; done < text.size();) {
    ssize_t written = write(input_, text.data() + done, text.size() - done);
    // A write error, such as EPIPE from an exited engine now that SIGPIPE is ignored, gives false.
    if (written <= 0) return false;
    done += size_t(written);
  }
  return true;
}

EngineProcess::ReadStatus EngineProcess::readLine(std::string& line, MatchClock::time_point deadline) {
  for (;;) {
    // Buffered complete lines are returned before any deadline check, so an expired deadline still
    // yields lines already received.
    size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      // A CRLF line end leaves only the text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      pending_.erase(0, end + 1);
      return ReadStatus::LINE;
    }
    // The end is reported only after every buffered complete line; a partial last line without
    // "\n" is never returned.
    if (outputEnded_ || output_ < 0) return ReadStatus::ENDED;
    // Rounded up so that 0.3 ms left polls for 1 ms instead of timing out early.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - MatchClock::now());
    if (left.count() <= 0) return ReadStatus::TIMEOUT;
    pollfd ready{output_, POLLIN, 0};
    // A poll timeout or interruption loops back, where the deadline check decides.
    if (poll(&ready, 1, int(left.count())) <= 0) continue;
    char chunk[READ_CHUNK];
    ssize_t got = read(output_, chunk, sizeof chunk);
    if (got > 0) {
      pending_.append(chunk, size_t(got));
    } else {
      // A read of zero (closed pipe) or an error marks the end for good.
      outputEnded_ = true;
    }
  }
}

bool EngineProcess::reap(bool wait) {
  // A process never started, or one already reaped, is not waited for again; the cached result is
  // returned.
  if (pid_ <= 0 || reaped_) return reaped_;
  // With WNOHANG the call returns at once while the child still runs.
  if (waitpid(pid_, &status_, wait ? 0 : WNOHANG) == pid_) reaped_ = true;
  return reaped_;
}

void EngineProcess::stop(std::chrono::milliseconds grace) {
  // The input is closed before the wait, so an engine that quits at end of input can leave during
  // the grace period.
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (pid_ > 0 && !reaped_) {
    auto deadline = MatchClock::now() + grace;
    while (!reap(false) && MatchClock::now() < deadline) std::this_thread::sleep_for(EXIT_POLL);
    // After the grace period comes SIGKILL, then a blocking wait so that no zombie is left.
    if (!reaped_) {
      kill(pid_, SIGKILL);
      reap(true);
    }
  }
  // The output pipe is closed last, after the child is gone.
  if (output_ >= 0) close(output_);
  output_ = -1;
}

std::string EngineProcess::exitDescription() {
  // A non-blocking reap, so a process still alive is reported as "running".
  if (!reap(false)) return "running";
  if (WIFSIGNALED(status_)) return "signal " + std::to_string(WTERMSIG(status_));
  if (WEXITSTATUS(status_) == EXEC_FAILED_STATUS) return "exit status 127 (program not started)";
  return "exit status " + std::to_string(WEXITSTATUS(status_));
}
