#pragma once

#include <cstdio>
#include <string>

#include "match/game_record.h"
#include "match/time_control.h"

// The PGN text of one game: the seven standard tags, SetUp and FEN when the
// game did not start from the initial position, TimeControl, PlyCount and
// Termination; then the moves in SAN, each engine move with a comment of its
// score (pawns from the mover's view, "M" for mate) and thinking time, and
// the reason of the result as a comment before the result. Ends with a blank line.
std::string pgnText(const PlayedGame& record, const std::string& event, const TimeControl& control);

// A PGN file that grows by one game at a time. Each game is appended with
// one write and flushed at once, and every write is checked, so that the
// file holds every finished game even if the match is cut short; a game
// whose write fails is reported and the match stops.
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
  std::FILE* file_ = nullptr;
  std::string path_;
};
