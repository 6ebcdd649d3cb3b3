#pragma once

#include <cstdint>

#include "search/engine.h"

// insertLine's answer for a line that was not kept.
constexpr int LINE_NOT_INSERTED = 9999;

// Keeps the root move with the child's line and its score among the engine's
// MultiPV lines, which stay sorted by score, best first: appended while fewer
// than MAX_LINES are kept, else in place of the last line when it scores
// strictly better. Returns the line's index (0 = best) or LINE_NOT_INSERTED.
// Each root move is inserted at most once per iteration.
int insertLine(Engine& engine, Move move, const PrincipalVariation& child, int32_t score);
