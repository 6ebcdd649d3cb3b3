#pragma once

#include "search/engine.h"

// Iterative deepening over the root position up to the engine's maxDepth:
// aspiration windows around the last result in single-line mode, windowed
// searches of every root move and the MultiPV lines when the front end asks
// for more than one line. Every new best line goes to the listeners. Leaves
// the result in ply 0's line; a stop or time-out keeps the line as last
// improved.
void searchRoot(Engine& engine);
