#pragma once

#include "board/board.h"
#include "search/search_ply.h"

// Ordering scores of the moves the search trusts before any heuristic.
constexpr int32_t PV_MOVE_SCORE = 200000002;
constexpr int32_t HASH_MOVE_1_SCORE = 200000001;
constexpr int32_t HASH_MOVE_2_SCORE = 200000000;
constexpr int32_t ROOT_PV_MOVE_SCORE = 10000002;

// Capture value by [attacker kind][victim kind] (pawn .. king = 0..5): the
// victim's value, a king counted 30000, minus 15 per attacker kind.
int mvvLva(int attackerPiece, int victimPiece);

// Main search, phase 1: the previous iteration's principal-variation move and
// the two hash moves get their fixed scores, every other move 0.
void scoreTrustedMoves(SearchPly& ply);
// Main search: the next move by selection, scoring the whole list by the
// heuristics the first time only unscored moves remain. Sets moveScore.
// Returns NO_MOVE when every move has been taken.
Move nextMainSearchMove(SearchPly& ply);

// Quiescence search: staticExchange + value of the promotion piece, the
// principal-variation move first when the node lies on the previous line.
void scoreQuiescenceMoves(SearchPly& ply);
// The next move by plain selection; sets moveScore; NO_MOVE at the end.
Move nextSelectedMove(SearchPly& ply);

// Root: the simpler heuristic score of every root move.
void scoreRootMoves(SearchPly& ply);
// Sorts the whole list by score, highest first; equal scores keep the order
// in which selection would take them.
void sortMovesByScore(MoveList& list);

// A beta cutoff by `move` at this ply: promotes it among the quiet or the
// capture killers.
void rememberKiller(SearchPly& ply, Move move, bool capture);
