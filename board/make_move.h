#pragma once

#include "board/board.h"

// Plays a legal move of the position; `piece` is the piece on the move's
// origin. Every form of the Board is brought up to date in one pass. There is
// no unmake: callers copy the Board before and copy it back to take back.
void makeMove(Board& board, int piece, Move move);

// Passes the turn: side key, en-passant state and ply change, nothing else.
void makeNullMove(Board& board);

// Removes the en-passant square, with its hash key.
void clearEnPassant(Board& board);
