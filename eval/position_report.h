#pragma once

#include <string>

#include "board/board.h"

// The block the "dump" command shows after the FEN, every line ending in
// CR LF: the phase heading, the hash code, the value and the bitboard of the
// pieces of each colour that are attacked and not defended, and a diagram
// with rank 8 first.
std::string positionReport(const Board& board);
