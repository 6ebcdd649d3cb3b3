#pragma once

#include "search/engine.h"

// The move decision for the root position, on the calling thread: a book
// move (not in an analysis search), or after the checks for a finished game
// the iterative-deepening search, then the resignation rule. True when ply
// 0's line holds a move to play; false when the game is over or the engine
// resigned.
bool think(Engine& engine);
