#pragma once

#include <cstdint>

#include "board/board.h"

// The evaluation used instead of the network when `material_only` is set: the
// material difference from the side to move's view times `eval_material`
// (in 1/64), rounded down. Sets no material class.
int32_t materialEvaluation(const Board& board);
