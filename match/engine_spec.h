#pragma once

#include <string>
#include <utility>
#include <vector>

enum class EngineProtocol { UCI, XBOARD };

// How to start one engine of a match and what to tell it before the first
// game. Two copies of the same program differ by their working folder (each
// with its own ini file) or by their options.
struct EngineSpec {
  std::string name;  // the name in the PGN; empty: the name the engine reports
  std::string program;
  std::vector<std::string> arguments;
  EngineProtocol protocol = EngineProtocol::UCI;
  std::string directory;   // working folder of the process; empty: the current one
  std::string stderrPath;  // the engine's standard error is appended here; empty: discarded
  // UCI: "setoption name N value V" (no value part when V is empty);
  // XBoard: "option N=V" (or "option N" for a button).
  std::vector<std::pair<std::string, std::string>> options;
};
