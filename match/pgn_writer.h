#pragma once

#include <string>

#include "match/game_record.h"
#include "match/time_control.h"

// The PGN text of one game: the seven standard tags, SetUp and FEN when the
// game did not start from the initial position, TimeControl, PlyCount and
// Termination; then the moves in SAN, each engine move with a comment of its
// score (pawns from the mover's view, "M" for mate) and thinking time, and
// the reason of the result as a comment before the result. Ends with a blank line.
std::string pgnText(const PlayedGame& record, const std::string& event, const TimeControl& control);

// A PGN file that grows by one game at a time. Each game is appended at
// once as one whole record, and every write is checked, so that the file
// holds every finished game even if the match is cut short; a game whose
// write fails is cut off again, so the file still ends with a whole game,
// and the match reports it and stops.
class PgnFile {
 public:
  PgnFile() = default;
  ~PgnFile();
  PgnFile(const PgnFile&) = delete;
  PgnFile& operator=(const PgnFile&) = delete;

  // Opens the file for appending (creating it when missing).
  bool open(const std::string& path, std::string& error);
  bool append(const std::string& text, std::string& error);

 private:
  int descriptor_ = -1;
  std::string path_;
};
