#pragma once

#include <string>
#include <vector>

#include "board/types.h"

// A starting position and the moves played from it before the engines take
// over. Every move is legal in the position it is played in.
struct Opening {
  std::string fen;
  std::vector<Move> moves;
};

// One line of an openings file: a FEN or EPD position (the first word holds
// a '/'; EPD operations after the four position fields are ignored), or a
// move line from the initial position in coordinate text or SAN, where move
// numbers ("1.", "12...") and a result token are skipped. False for a line
// that is none of these or holds an illegal move.
bool parseOpeningLine(const std::string& line, Opening& opening);

// Reads every opening of a file; blank lines and lines starting with '#' or
// ';' are skipped. False with the file name and line number of the first bad
// line in `error`, or when the file cannot be read or holds no opening.
bool readOpenings(const std::string& path, std::vector<Opening>& openings, std::string& error);
