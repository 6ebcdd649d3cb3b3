/*
 * Each ply keeps quiet and capture killers in two slots: a new move replaces the second, one
 * already second swaps to first, so first changes only through that swap.
 */
#include <utility>

#include "search/move_ordering.h"

namespace {

void promoteKiller(Move& first, Move& second, Move move) {
  if (move == first) return;
  if (move == second) {
    std::swap(first, second);
    return;
  }
  second = move;
}

}  // namespace

void rememberKiller(SearchPly& ply, Move move, bool capture) {
  if (capture) promoteKiller(ply.captureKiller1, ply.captureKiller2, move);
  else promoteKiller(ply.killer1, ply.killer2, move);
}
