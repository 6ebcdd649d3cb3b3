#pragma once

#include "board/board.h"
#include "board/move_list.h"

// The three legal generators. They append to the list in a fixed order that is
// part of the engine's behaviour (move ordering and node counts depend on it).

// All legal moves of the side to move; in check the evasions.
void generateMoves(const Board& board, MoveList& list);
// Captures, en-passant captures and queen promotions; in check the evasions.
void generateCaptures(const Board& board, MoveList& list);
// All legal moves of a side that is in check.
void generateEvasions(const Board& board, MoveList& list);

// The number of legal moves; 0 means mate or stalemate.
int countLegalMoves(const Board& board);
// True when the move word equals one of the generated legal moves.
bool isLegalMove(const Board& board, Move move);
