#pragma once

#include <cstdint>

#include "board/game_history.h"
#include "book/book.h"

// Result codes of a finished game, as learning counts them: a draw adds one
// point to both sides, a win one point to the winner.
constexpr int32_t LEARN_DRAW = 4;
constexpr int32_t LEARN_WHITE_WON = 5;
constexpr int32_t LEARN_BLACK_WON = 6;

// The table an empty learn book gets for its first game: 16384 slots.
constexpr uint32_t FIRST_LEARN_BOOK_SLOTS = 16384;

// Adds a finished game to the learn book in memory. The positions are those
// after each recorded move, read from the hashes the record keeps (so a game
// set up from any position is learned from its own moves); move m is learned
// only while m <= learn_maxply. A position reached by the engine's own move
// gets the result; one reached by the opponent's move is never recorded.
// Learning stops once more than learn_oubext positions in a row are known to
// neither book. The table is doubled before a position is recorded whenever
// slotCount < used * 110 / 100. Returns false when an empty learn book cannot
// get its first table (nothing is learned then). A doubling that cannot be
// allocated ends the process with status 10.
bool learnPositions(Books& books, const GameHistory& record, int32_t code);

// Learns a finished game: learnPositions, then the learn book is written to
// LEARN_BOOK_FILE (a failure leaves the old file and the statistics in memory
// and prints one line on standard error) and the record is marked
// `truncated`, so the same game is never learned twice. The caller holds the
// engine's searchLock for the whole call.
void learnFromGame(Books& books, GameHistory& record, int32_t code);
