#pragma once

#include "board/board.h"
#include "board/move_list.h"

// Building blocks shared by the generators.

// True when moving the piece on `from` to `to` would expose its own king on
// `king` to a slider standing behind `from` on the line king-from.
bool isPinnedMove(const Board& board, Square king, Square from, Square to);

// Appends a pawn move unless the pawn is pinned; from the seventh rank it
// expands into the promotions to queen, knight, rook and bishop.
void addPawnMove(const Board& board, MoveList& list, Square from, Square to);

// Appends the en-passant capture of the pawn on `from` when it is possible and
// uncovers no check on the own king.
void addEnPassant(const Board& board, MoveList& list, Square from);

// All legal non-king moves of the side to move onto `target`.
void generateMovesTo(const Board& board, MoveList& list, Square target);
