/*
 * Records a beta cutoff, updating the ply's statistics and bound and rewarding the move for later
 * move ordering.
 */
#include "search/cutoff.h"

#include "search/history_table.h"
#include "search/move_ordering.h"
#include "search/score.h"

void recordCutoff(SearchPly& ply) {
  ply.failHighs++;
  if (ply.movesSearched == 0) ply.failHighsFirst++;
  ply.nodeType = BOUND_LOWER;
  // Example: a cutoff on the third move searched (movesSearched 2) adds 1/3, while a cutoff on the
  // first move adds 1.
  ply.betaEfficiency += 1.0 / (ply.movesSearched + 1);
  bool capture = ply.capturedPiece != EMPTY;
  if (!capture) historyTable.reward(ply.movedPiece, moveTo(ply.currentMove), ply.depth);
  rememberKiller(ply, ply.currentMove, capture);
}
