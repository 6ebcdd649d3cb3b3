#pragma once

#include <cstdint>

#include "board/types.h"

class Engine;

// A move chosen from the books with its book score: the expected score for
// the side that makes it, as a fraction times 2^30.
struct BookChoice {
  Move move;
  int32_t score;
};

// The book step of a move decision: in the opening and middlegame fills the
// engine's book move list, best first, and picks a move above the threshold;
// NO_MOVE when there is none (the list may still hold moves).
BookChoice chooseBookMove(Engine& engine);

// What the root search adds to a root move's score: a penalty for a book move
// below the threshold, 0 for every other move.
int32_t bookOffset(const Engine& engine, Move move);
