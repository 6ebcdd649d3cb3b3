#pragma once

#include <cstdint>

#include "search/engine.h"

// The static evaluation of the engine's root position from the side to
// move's view, as the console reports take it: the material difference when
// "material_only" is set, else the full evaluation for search ply 0 after
// accumulator slot 0 is built from the root (when a network is loaded). Only
// while the search thread is idle.
int32_t rootEvaluation(Engine& engine);
