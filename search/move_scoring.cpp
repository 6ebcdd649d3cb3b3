/*
 * Scores each ply's move list for three kinds of search: the main search in two phases (trusted
 * moves first, then heuristics for the whole list), quiescence by static exchange plus the
 * promotion value, and the root without history. Every scorer except scoreHeuristicMoves resets
 * the list's pick to 0 and clears heuristicScored. That makes selection start again from the front
 * and lets nextMainSearchMove run phase 2 once for each fresh phase-1 scoring.
 */
#include "search/heuristic_scores.h"
#include "search/move_ordering.h"
#include "search/static_exchange.h"

namespace {

// The node continues the previous iteration's principal variation.
bool parentOnPv(const SearchPly& ply) { return ply.prev != nullptr && ply.prev->onPv; }

void restartSelection(MoveList& list) {
  list.pick = 0;
  list.heuristicScored = false;
}

// A zero score counts as unscored, so a heuristic or root score that happens to be exactly 0 is
// counted like UNTRUSTED_SCORE.
void countScore(SearchPly& ply, int32_t score) {
  if (score != 0) ply.scoredMoves++;
  else ply.unscoredMoves++;
}

// The checks run in priority order. A move that is both the PV move on the previous line and a
// hash move gets PV_MOVE_SCORE. Off that line, the PV move can still score as a hash move.
int32_t trustedScore(const SearchPly& ply, bool onPreviousLine, Move move) {
  if (onPreviousLine && move == ply.pvMove) return PV_MOVE_SCORE;
  if (move == ply.hashMove1) return HASH_MOVE_1_SCORE;
  if (move == ply.hashMove2) return HASH_MOVE_2_SCORE;
  return UNTRUSTED_SCORE;
}

}  // namespace

void scoreTrustedMoves(SearchPly& ply) {
  MoveList& list = ply.moves;
  bool onPreviousLine = parentOnPv(ply);
  for (int i = 0; i < list.count; i++) list.scores[i] = trustedScore(ply, onPreviousLine, list.moves[i]);
  restartSelection(list);
}

void scoreHeuristicMoves(SearchPly& ply) {
  MoveList& list = ply.moves;
  bool onPreviousLine = parentOnPv(ply);
  OrderingPosition position(*ply.board);
  for (int i = 0; i < list.count; i++) {
    int32_t score = trustedScore(ply, onPreviousLine, list.moves[i]);
    if (score == UNTRUSTED_SCORE) score = heuristicScore(ply, position, list.moves[i]);
    list.scores[i] = score;
    countScore(ply, score);
  }
  list.heuristicScored = true;
}

void scoreQuiescenceMoves(SearchPly& ply) {
  MoveList& list = ply.moves;
  bool onPreviousLine = parentOnPv(ply);
  for (int i = 0; i < list.count; i++) {
    Move move = list.moves[i];
    list.scores[i] = onPreviousLine && move == ply.pvMove
                         ? PV_MOVE_SCORE
                         : staticExchange(*ply.board, move) + PIECE_VALUE[movePromotion(move)];
  }
  restartSelection(list);
}

void scoreRootMoves(SearchPly& ply) {
  MoveList& list = ply.moves;
  OrderingPosition position(*ply.board);
  for (int i = 0; i < list.count; i++) {
    Move move = list.moves[i];
    int32_t score = move == ply.pvMove ? ROOT_PV_MOVE_SCORE : rootScore(ply, position, move);
    list.scores[i] = score;
    countScore(ply, score);
  }
  restartSelection(list);
}
