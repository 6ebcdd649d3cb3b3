/*
 * Updates the network accumulator by one ply: the slot at ply.ply is read and the slot at ply.ply
 * + 1 is written, so each slot derives from the one below it.
 */
#include "search/accumulator_step.h"

#include "eval/accumulator_move.h"
#include "search/engine.h"

void updateAccumulatorAfterMove(SearchPly& ply, Square captureSquare) {
  Accumulator* slots = ply.engine->accumulators;
  applyMoveToAccumulator(nnueNetwork, slots[ply.ply], slots[ply.ply + 1], ply.currentMove, ply.movedPiece,
                         ply.capturedPiece, captureSquare);
}
