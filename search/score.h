#pragma once

#include <cstdint>

#include "board/types.h"

// Depth and score conventions of the search.
//
// Depths are counted in 1/64 ply; every depth, extension and reduction
// parameter uses that unit. Scores are centipawns from the side to move's
// view: giving mate at ply p (counted from the root) scores MATE_SCORE - p,
// being mated -(MATE_SCORE - p); tablebase results lie in the same band, and
// any score beyond +-MATE_THRESHOLD is a mate or tablebase score.
constexpr int ONE_PLY = 64;
// Repetitions and the fifty-move rule inside the search; the evaluation never
// returns it and the transposition table never stores it.
constexpr int DRAW_SCORE = -1;
// Returned up the stack when the search must stop; a parent reads its
// negation and returns ABORT_SCORE itself.
constexpr int ABORT_SCORE = 999999;
// The widest window of a search.
constexpr int INFINITE_SCORE = 30000;

constexpr bool isMateScore(int score) { return score > MATE_THRESHOLD || score < -MATE_THRESHOLD; }

// What a search node, or a stored table slot, knows about its score.
constexpr int BOUND_NONE = 0;       // nothing: a never written slot
constexpr int BOUND_UPPER = 1;      // failed low: the true score is at most the score
constexpr int BOUND_LOWER = 2;      // failed high: the true score is at least the score
constexpr int BOUND_EXACT = 3;      // exact score
constexpr int BOUND_TABLEBASE = 4;  // final: tablebase result, mate or stalemate
