#include <utility>

#include "search/move_ordering.h"

namespace {

// The index of the highest score from `first` on; strictly greater replaces,
// so the earliest of equal scores wins.
int bestFrom(const MoveList& list, int first) {
  int best = first;
  for (int i = first + 1; i < list.count; i++)
    if (list.scores[i] > list.scores[best]) best = i;
  return best;
}

void swapEntries(MoveList& list, int a, int b) {
  std::swap(list.moves[a], list.moves[b]);
  std::swap(list.scores[a], list.scores[b]);
}

Move takeMove(SearchPly& ply, int index) {
  MoveList& list = ply.moves;
  swapEntries(list, list.pick, index);
  ply.moveScore = list.scores[list.pick];
  return list.moves[list.pick++];
}

}  // namespace

Move nextSelectedMove(SearchPly& ply) {
  if (ply.moves.pick >= ply.moves.count) return NO_MOVE;
  return takeMove(ply, bestFrom(ply.moves, ply.moves.pick));
}

Move nextMainSearchMove(SearchPly& ply) {
  MoveList& list = ply.moves;
  if (list.pick >= list.count) return NO_MOVE;
  int best = bestFrom(list, list.pick);
  // Heuristic scoring is paid for only once the trusted moves are used up.
  if (list.scores[best] == UNTRUSTED_SCORE && !list.heuristicScored) {
    scoreHeuristicMoves(ply);
    best = bestFrom(list, list.pick);
  }
  return takeMove(ply, best);
}

void sortMovesByScore(MoveList& list) {
  for (int i = 0; i < list.count; i++) swapEntries(list, i, bestFrom(list, i));
}
