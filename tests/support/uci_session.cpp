/*
 * Runs the engine as a UCI process in a prepared working directory and checks its output. exchange
 * sends a command and collects replies up to a prefix, and quit ends the process and gathers what
 * is left. maskedTranscript hides counters that vary between runs. isUciOutputLine tests a line
 * against the accepted output forms.
 */
#include "support/uci_session.h"

#include <regex>
#include <sstream>

UciSession::UciSession(const std::string& extraIniLines, const char* program, const std::vector<WorkingFile>& files)
    : directory(extraIniLines, files), process(directory.path(), program, {}) {}

std::vector<std::string> UciSession::exchange(const std::string& line, const std::string& prefix) {
  send(line);
  return process.readUntil(prefix);
}

ProgramResult UciSession::quit() {
  send("quit");
  ProgramResult result;
  // The exit status is taken first; output still unread after that is appended one line at a time
  // with a "\n" each.
  result.exitStatus = process.finish();
  while (std::optional<std::string> line = process.readLine()) result.out += *line + "\n";
  result.err = process.errors();
  return result;
}

std::string maskedTranscript(const std::string& output) {
  // Numbers after " time", " nodes" and " nps" become "*": "info time 153 nodes 20400" turns into
  // "info time * nodes *".
  static const std::regex COUNTER(" (time|nodes|nps) -?[0-9]+");
  std::istringstream lines(output);
  std::string masked;
  for (std::string line; std::getline(lines, line);) {
    // currmove lines are dropped from the transcript altogether, and every kept line ends with
    // "\n".
    if (line.rfind("info currmove ", 0) == 0) continue;
    masked += std::regex_replace(line, COUNTER, " $1 *") + "\n";
  }
  return masked;
}

bool isUciOutputLine(const std::string& line) {
  // The patterns are compiled once, on the first call, and each must match the whole line.
  static const std::regex PATTERNS[] = {
      std::regex("id (name|author) .+"),
      std::regex("option name \\S+ type (spin default -?[0-9]+ min -?[0-9]+ max  -?[0-9]+|check default "
                 "(true|false)|string default .*|button|spin min 1 max 20 default 1)"),
      std::regex("uciok|readyok"),
      std::regex(
          "info time [0-9]+ depth [0-9]+ seldepth [0-9]+ nodes [0-9]+ nps [0-9]+ tbhits [0-9]+ "
          "score (cp|mate) -?[0-9]+( multipv [0-9]+)? pv [a-h][1-8][a-h][1-8][nbrq]?( [a-h][1-8][a-h][1-8][nbrq]?)*"),
      std::regex("info currmove [a-h][1-8][a-h][1-8][nbrq]? currmovenumber [0-9]+ depth [0-9]+ seldepth [0-9]+ "
                 "nodes [0-9]+ nps [0-9]+ hashfull [0-9]+"),
      std::regex("info depth [0-9]+ seldepth [0-9]+ time [0-9]+ nodes [0-9]+ nps [0-9]+"),
      std::regex("bestmove [a-h][1-8][a-h][1-8][nbrq]?( ponder [a-h][1-8][a-h][1-8][nbrq]?)?|bestmove 0000"),
      std::regex("info string .*"),
  };
  // A line is accepted when any pattern matches: "bestmove e2e4 ponder e7e5" and "bestmove 0000"
  // pass, "bestmove e2e4 ponder" does not.
  for (const std::regex& pattern : PATTERNS)
    if (std::regex_match(line, pattern)) return true;
  return false;
}
