#pragma once

#include "search/engine.h"

// Lengthens ply 0's line with the transposition table's best moves from the
// position at its end, up to MAX_PV_LENGTH moves. The walk ends where the
// table knows no move, where its move is not legal (a full-key collision),
// and where a position of the walk repeats. The root Board is left as it was.
void extendPv(Engine& engine);
