#pragma once

#include <string>
#include <utility>
#include <vector>

enum class EngineProtocol { UCI, XBOARD };

// How to start one engine of a match and what to tell it before the first
// game. Two copies of the same program differ by their working folder (each
// with its own ini file) or by their options.
struct EngineSettings {
  std::string name;  // the name in the PGN; empty: the name the engine reports
  std::string program;
  std::vector<std::string> arguments;
  EngineProtocol protocol = EngineProtocol::UCI;
  std::string directory;   // working folder of the process; empty: the current one
  std::string stderrPath;  // the engine's standard error is appended here; empty: discarded
  // UCI: "setoption name N value V" (no value part when V is empty);
  // XBoard: "option N=V" (or "option N" for a button).
  std::vector<std::pair<std::string, std::string>> options;
  // Options sent again before every game of the process, each taking its
  // values in turn: the k-th game (from 0) gets values[k % values.size()].
  // Every value list holds at least one value.
  std::vector<std::pair<std::string, std::vector<std::string>>> cycledOptions;
  // Pondering: UCI engines search the expected reply with "go ponder" and
  // get "ponderhit" or "stop"; XBoard engines get "hard" and the opponent's
  // move while they think on their own.
  bool ponder = false;
  // UCI: an "isready" follows every "go" and "ponderhit", so that the engine
  // answers it while it searches.
  bool readyDuringSearch = false;
};
