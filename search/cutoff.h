#pragma once

#include "search/search_ply.h"

// A beta cutoff by the ply's currentMove: counts it, marks the node as failed
// high, and rewards the move in the killers and, for a quiet move, in the
// history.
void recordCutoff(SearchPly& ply);
