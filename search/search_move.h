#pragma once

#include "board/types.h"
#include "search/search_ply.h"

// Records `move` as the ply's currentMove with the piece that moves and the
// piece it captures (the en-passant victim for an en-passant capture), on the
// board before the move. The child's extension rules and the network step
// read these fields.
void recordSearchMove(SearchPly& ply, Move move);

// Makes the recorded move on the board through the game history (the board
// must have been saved at this history count), counts it in `nodes`, starts
// loading the child's transposition-table bucket and steps the network
// accumulator into the next ply's slot.
void makeRecordedMove(SearchPly& ply);
