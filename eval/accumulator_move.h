#pragma once

#include "board/types.h"
#include "eval/nnue_network.h"

// The accumulator step of one move made in the search: child = parent after
// `move` by `movedPiece`, taking `capturedPiece` (EMPTY when none) off
// `captureSquare` (the destination, except for en passant). A castling king
// move also moves its rook. `parent` and `child` may be the same slot.
void applyMoveToAccumulator(const NnueNetwork& network, const Accumulator& parent, Accumulator& child, Move move,
                            int movedPiece, int capturedPiece, Square captureSquare);
