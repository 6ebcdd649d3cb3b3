#pragma once

#include <cstdint>

#include "board/board.h"

class Engine;

// A move chosen from the books with its book score: the expected score for
// the side that makes it, in the fixed point of BOOK_SCORE_ONE.
struct BookChoice {
  Move move;
  int32_t score;
};

// The least percentage a book move must pass to be played from the root
// position: book_min_percent, lowered by book_white_advantage for Black, whose
// expected scores are that much lower.
double bookThreshold(const Board& root);

// The book step of a move decision. In the opening and middlegame phases it
// fills the engine's book move list, best first, and picks the first move
// above the threshold, or with book_random a later one by coin flips of rand()
// (seeded from clock()) while the moves stay above it. NO_MOVE when there is
// none; the list is then empty or holds the moves at or below the threshold.
// In the endgame phases the list stays empty.
BookChoice chooseBookMove(Engine& engine);

// What the root search adds to a root move's score (and window): for a move
// of the engine's book move list below the threshold, trunc(f * 800 - 400)
// with f its book score as a fraction, a penalty of up to 400 centipawns;
// 0 for every other move. Called with the root position on the root Board.
int32_t bookOffset(const Engine& engine, Move move);
