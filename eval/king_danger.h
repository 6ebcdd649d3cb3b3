#pragma once

#include <cstdint>

#include "board/board.h"

// The attack count around `colour`'s king, shown by the "eval" report: the
// opponent's attacks on every square of the box of files and ranks next to
// the king (9, 6 or 4 squares by the edges), with the king's own square
// counted twice.
int32_t kingDanger(const Board& board, int colour);
