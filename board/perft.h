#pragma once

#include <cstdint>
#include <string>

#include "board/board.h"

constexpr int MAX_PERFT_DEPTH = 14;

// Leaf count of the legal move tree; depths outside 1..14 are refused with 0.
// The Board is the same after the call as before.
uint64_t perft(Board& board, int depth);

// Sets the position, counts and times it, and writes on standard error the
// FEN, "perft(d) = n in t ms " and "OK" or "ERROR". Returns whether it matched.
bool perftCheck(Board& board, const std::string& fen, int depth, uint64_t expected);

struct PerftCase {
  const char* fen;
  int depth;
  uint64_t expected;
};

// The built-in checks the benchmark run starts with, in order.
extern const PerftCase BUILT_IN_PERFT_CHECKS[5];
