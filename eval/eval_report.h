#pragma once

#include "search/engine.h"

// The "eval" command's report on the engine's root position, on standard
// error: the material of both colours, the king danger of both colours and
// the evaluation from White's view. Builds accumulator slot 0 from the root
// first when a network is loaded; uses search ply 0. The caller holds the
// engine's searchLock.
void writeEvalReport(Engine& engine);
