#pragma once

#include "board/board.h"

// Endgame tablebases, probed with distance-to-mate tables when the library
// was available at build time; without it no table ever applies.
//
// A probe result v is a signed byte for the side to move: 0 draw, 1..126 a
// win (larger is nearer the mate), -126..-1 a loss (more negative is nearer
// being mated). Conversion to a search score at ply p:
//   v  in 1..126    ->  29746 + 2v - p
//   v  in -126..-1  ->  p + 2v - 29748
//   v  = 0          ->  0

// Registers the table files found in `directory` and returns the largest
// number of pieces (kings included) that they cover; 0 or less: none. Probing
// starts only after setTablebaseCache has also run.
int initTablebases(const char* directory);
// (Re)allocates the block cache of `megabytes` MB.
void setTablebaseCache(int megabytes);
// The largest piece count the registered tables cover; 0 when none.
int maxPieces();
// Looks the position up; true with v set when a table applies. Positions
// with castling rights are never probed.
bool probeTablebase(const Board& board, int& v);
// The search score of probe result v at distance `ply` from the root.
int tbScore(int v, int ply);
