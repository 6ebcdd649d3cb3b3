#pragma once

#include "board/board.h"

// The material outcome, for the side to move, of playing `move` and letting
// both sides capture on its destination with their least valuable attackers
// while it pays (x-rays included). An en-passant victim counts 0; a quiet
// move onto an attacked, undefended square gives -value of the mover.
int staticExchange(const Board& board, Move move);
