#pragma once

#include "board/board.h"

// True when neither side can ever mate, whatever is played: only kings, a
// king and one minor piece against a bare king, or only bishops besides the
// kings, all standing on squares of one colour.
bool hasInsufficientMaterial(const Board& board);
