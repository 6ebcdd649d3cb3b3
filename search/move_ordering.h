#pragma once

#include "board/board.h"
#include "search/search_ply.h"

// Move ordering. Every scorer writes one score per move into the ply's list
// and restarts selection at the front of the list; selection then takes the
// unsearched move with the highest score, the earliest one among equals, and
// swaps it (with its score) to the first unsearched position.

// Ordering scores of the moves the search trusts before any heuristic.
constexpr int32_t PV_MOVE_SCORE = 200000002;
constexpr int32_t HASH_MOVE_1_SCORE = 200000001;
constexpr int32_t HASH_MOVE_2_SCORE = 200000000;
constexpr int32_t ROOT_PV_MOVE_SCORE = 10000002;
// The phase-1 score of every move that is not trusted.
constexpr int32_t UNTRUSTED_SCORE = 0;

// Capture value by [attacker kind][victim kind] (pawn .. king = 0..5): the
// victim's value, a king counted 30000, minus 15 per attacker kind. Takes the
// piece codes of either colour.
int mvvLva(int attackerPiece, int victimPiece);

// Main search, phase 1: the previous iteration's principal-variation move
// (when the parent lies on that line) and the two hash moves get their fixed
// scores, every other move UNTRUSTED_SCORE.
void scoreTrustedMoves(SearchPly& ply);
// Main search, phase 2: every move of the list scored afresh, the trusted
// moves with their phase-1 scores, the others by the capture and quiet-move
// heuristics; counts each move into scoredMoves or unscoredMoves. Called by
// nextMainSearchMove; leaves the selection position as it is.
void scoreHeuristicMoves(SearchPly& ply);
// Main search: the next move by selection. The first time only untrusted
// moves remain, the whole list gets its phase-2 scores before selecting.
// Sets moveScore. Returns NO_MOVE when every move has been taken.
Move nextMainSearchMove(SearchPly& ply);

// Quiescence search: staticExchange + value of the promotion piece, the
// principal-variation move first when the parent lies on the previous line.
void scoreQuiescenceMoves(SearchPly& ply);
// The next move by plain selection; sets moveScore; NO_MOVE at the end.
Move nextSelectedMove(SearchPly& ply);

// Root: the root's principal-variation move first, then captures by mvvLva,
// the killers, and quiet moves by the safety of the mover, without history.
// Counts each move into scoredMoves or unscoredMoves.
void scoreRootMoves(SearchPly& ply);
// Sorts the whole list by score, highest first (selection sort, the first
// maximum first), so that selection afterwards takes the moves in list order.
void sortMovesByScore(MoveList& list);

// A beta cutoff by `move` at this ply. A move already first killer stays; the
// second killer swaps to first; any other move becomes the second killer, so
// a new move needs a second cutoff to be promoted. Quiet moves and captures
// keep separate pairs.
void rememberKiller(SearchPly& ply, Move move, bool capture);
