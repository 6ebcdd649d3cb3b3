#pragma once

#include <cstdint>

#include "search/engine.h"

// Hands a line to every registered listener, in registration order.
void notifyListeners(Engine& engine, const PrincipalVariation& line, int32_t multiPv);

// Reports the root move being searched, its number, the depth and the node
// figures to the front end.
void reportCurrentMove(Engine& engine, Move move, int32_t depth);

// The same after the search has run for more than half a second, so short
// searches print nothing per move.
void reportCurrentMoveAfterDelay(Engine& engine, Move move, int32_t depth);

// Gives every ply its move of ply 0's line as the principal-variation move of
// the next iteration (0 beyond the line).
void handOverLine(Engine& engine);
