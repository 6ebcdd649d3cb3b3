#pragma once

#include "board/board.h"

// Endgame tablebases: distance-to-mate tables probed through the Gaviota
// library when it was available at build time (ORVANE_HAVE_GAVIOTA); without
// it no table ever applies.
//
// The state is process-wide, because the library keeps a single set of
// registered tables and a single block cache for the whole process: the
// tables are registered by initTablebases (at start-up from "egtb_path", later
// by the UCI option "NalimovPath"), the cache is sized by setTablebaseCache
// ("NalimovCache"), and the search only probes while the Engine's
// useTablebases ("UseNalimov") is set. Both set-up calls run between searches
// on the main thread; probes run on the search thread and never overlap them.
// Probing answers only after both set-up calls have run, in either order, and
// goes on answering when either is repeated later.
//
// A probe result v is a signed byte for the side to move: 0 draw, 1..126 a
// win (larger is nearer the mate), -126..-1 a loss (more negative is nearer
// being mated). 127, -127 and -128 are never produced. Conversion to a search
// score at ply p:
//   v  in 1..126    ->  29746 + 2v - p
//   v  in -126..-1  ->  p + 2v - 29748
//   v  = 0          ->  0
// A loss in d plies thus scores exactly as the search's own mate received at
// ply p + d, and a win in d plies one point below the mate given at ply p + d.

// Registers the table files found in `directory` and in its immediate
// subdirectories, replacing the tables registered before, and returns the
// largest number of pieces (kings included) that they cover; 0 or less: none.
// The library's report goes to standard error.
int initTablebases(const char* directory);
// Largest block cache in megabytes; larger requests get this size.
constexpr int MAX_TABLEBASE_CACHE_MB = 1024;
// (Re)allocates the block cache of `megabytes` MB (clamped to
// 1..MAX_TABLEBASE_CACHE_MB).
void setTablebaseCache(int megabytes);
// Whether a block cache has been set up.
bool tablebaseCacheExists();
// The largest piece count the registered tables cover; 0 when none.
int maxPieces();
// Looks the position up; true with v set when a table applies. Positions
// with castling rights, with more pieces than maxPieces(), and every position
// before both set-up calls have run are not probed.
bool probeTablebase(const Board& board, int& v);
// Drops the registered tables and the cache: probing stops until both set-up
// calls have run again.
void closeTablebases();

// The probe result of a position the side to move wins by giving mate in
// `plies` plies (odd): (253 - plies) / 2, at least 1.
int tbWinValue(int plies);
// The probe result of a position the side to move loses by being mated after
// `plies` plies (even, 0 when already mated): plies / 2 - 126, at most -1.
int tbLossValue(int plies);
// The search score of probe result v (-126..126) at distance `ply` from the
// root.
int tbScore(int v, int ply);
