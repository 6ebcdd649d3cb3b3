#pragma once

#include "board/board.h"

// The material outcome, for the side to move, of playing `move` and letting
// both sides capture on its destination with their least valuable attackers
// while it pays: the victim's value minus what the opponent wins back by
// starting the exchange, when that is positive. Read from the destination's
// two AttackWords, with sliders behind a piece that captured (x-rays) joining
// in; the king captures only as the last piece. An en-passant victim counts
// 0; a quiet move onto a safe square gives 0, onto an attacked, undefended
// square minus the value of the mover. Allocates nothing and generates no moves.
int staticExchange(const Board& board, Move move);
