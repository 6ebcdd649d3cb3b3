#pragma once

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/engine_directory.h"
#include "support/program_run.h"

// An engine program started in UCI mode in its own working directory and
// talked to line by line.
class UciSession {
 public:
  explicit UciSession(const std::string& extraIniLines = "", const char* program = AVX2_PROGRAM,
                      const std::vector<WorkingFile>& files = {});

  void send(const std::string& line) { process.send(line); }
  // Sends the line, then reads through the first output line that starts
  // with `prefix`.
  std::vector<std::string> exchange(const std::string& line, const std::string& prefix);
  // Sends "quit" and returns the output not read yet, what went to standard
  // error and the exit status.
  ProgramResult quit();

  EngineDirectory directory;
  ChildProcess process;
};

// A transcript with the values that depend on the clock or the machine's
// speed masked: every number after "time", "nodes" or "nps" becomes "*".
// Current-move lines, which come by the clock alone, are left out.
std::string maskedTranscript(const std::string& output);

// Whether a line is one the UCI front end sends: identification, option,
// "uciok", "readyok", a search report, a summary, a "bestmove" line or an
// "info string".
bool isUciOutputLine(const std::string& line);
