#pragma once

#include "search/search_ply.h"

// The static evaluation a search node uses: the material difference when
// "material_only" is set, else the full position evaluation. Stores it in
// staticEval. `materialDraw` tells that the full evaluation recognised a
// drawn material class, which ends the node with this score.
int nodeEvaluation(SearchPly& ply, bool& materialDraw);
