#pragma once

#include <string>

#include "board/board.h"

// Checks the order of every piece list after one move against the order the
// list rules give: a new entry is appended at the end, a moving piece keeps
// its entry (the square is replaced in place), and a removed piece's entry is
// overwritten by the last one. What the move did to each kind of piece is
// read from the square arrays before and after it: a kind that lost one
// square and gained one moved, one that only lost a square was taken (or
// promoted), one that only gained a square was added. Returns an empty text
// when `after` keeps that order, else a description of the first difference.
std::string pieceListOrderProblem(const Board& before, const Board& after);

// The squares of a piece list in list order, e.g. "a2 d2 c2".
std::string pieceListText(const PieceList& list);
