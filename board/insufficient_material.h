#pragma once

#include "board/board.h"

// Neither side can ever give mate, whatever is played: there are no pawns,
// rooks or queens, and either at most one knight or bishop stands on the
// board or every piece besides the kings is a bishop and all of them stand on
// squares of one colour. Two knights, or a knight and a bishop, can still
// mate with the defender's help, so such positions play on.
bool hasInsufficientMaterial(const Board& board);
