#pragma once

#include "search/search_ply.h"

// The reduction (1/64 ply) of the move recorded as the ply's currentMove,
// decided on the board before the move: late moves of a node that has not
// raised alpha, off the previous principal variation, are reduced unless they
// promote, push a pawn far, give a direct check or approach a king under
// pressure; captures only when they are no capture killer and lose material.
int lateMoveReduction(const SearchPly& ply);
