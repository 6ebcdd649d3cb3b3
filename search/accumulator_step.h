#pragma once

#include "board/types.h"
#include "search/search_ply.h"

// The search's network step after the move of ply p was made: builds
// accumulator slot p + 1 from slot p with the ply's currentMove, movedPiece
// and capturedPiece. `captureSquare` is where the captured piece stood (the
// destination except for en passant). Called only when a network is loaded.
void updateAccumulatorAfterMove(SearchPly& ply, Square captureSquare);
