#include "search/late_move_reduction.h"

#include <algorithm>
#include <cstdlib>

#include "board/geometry.h"
#include "board/king_zone.h"
#include "board/move_rules.h"
#include "config/params.h"
#include "search/score.h"
#include "search/search_params.h"
#include "search/static_exchange.h"

namespace {

// "ks_prune_move" above this never refuses a reduction near the king.
constexpr int KING_ZONE_RULE_OFF = 998;
// Moves landing at this Chebyshev distance or more from the enemy king are
// never considered an attack on it.
constexpr int FAR_FROM_KING = 4;

bool isLateMove(const SearchPly& ply) {
  int first = params::ms_prune_first;
  return ply.depth > ONE_PLY ? ply.movesSearched >= first : ply.movesSearched > first;
}

// Promotions and pawn moves to the seventh or eighth rank.
bool isPawnBreakthrough(const SearchPly& ply) {
  if (movePromotion(ply.currentMove) != NO_PROMOTION) return true;
  if (!isPawn(ply.movedPiece)) return false;
  int rank = rankOf(moveTo(ply.currentMove));
  return ply.movedPiece == WHITE_PAWN ? rank >= 6 : rank <= 1;
}

// The moved piece checks the king from its destination: a pawn diagonally in
// front of it, a knight a jump away, any other piece but a king on a free line
// to it (whatever lines the piece moves along). Read on the board before the
// move.
bool givesDirectCheck(const SearchPly& ply, Square enemyKing) {
  Square to = moveTo(ply.currentMove);
  uint8_t relation = SquareRelation[to][enemyKing];
  int piece = ply.movedPiece;
  if (isPawn(piece)) return isPawnCaptureStep(colourOf(piece), relation);
  if (piece == WHITE_KNIGHT || piece == BLACK_KNIGHT) return relationKind(relation) == RELATION_KNIGHT;
  if (piece == WHITE_KING || piece == BLACK_KING) return false;
  return relationKind(relation) == RELATION_LINE &&
         emptyBetween(*ply.board, to, relationDirection(relation), relationDistance(relation));
}

int chebyshevDistance(Square a, Square b) {
  return std::max(std::abs(fileOf(a) - fileOf(b)), std::abs(rankOf(a) - rankOf(b)));
}

// Whether the king-pressure rule lets the move be reduced.
bool mayReduceNearKing(const SearchPly& ply, Square enemyKing) {
  int threshold = params::ks_prune_move;
  if (threshold > KING_ZONE_RULE_OFF) return true;
  int side = ply.board->sideToMove();
  if (threshold > 0 && kingZoneCount(*ply.board, side ^ 1, side) < threshold) return true;
  return chebyshevDistance(moveTo(ply.currentMove), enemyKing) >= FAR_FROM_KING;
}

bool isCaptureKiller(const SearchPly& ply) {
  return ply.currentMove == ply.captureKiller1 || ply.currentMove == ply.captureKiller2;
}

}  // namespace

int lateMoveReduction(const SearchPly& ply) {
  if (ply.nodeType != BOUND_UPPER || ply.prev->onPv) return 0;
  if (!isLateMove(ply) || isPawnBreakthrough(ply)) return 0;
  Square enemyKing = ply.board->kingSquare(ply.board->sideToMove() ^ 1);
  if (givesDirectCheck(ply, enemyKing) || !mayReduceNearKing(ply, enemyKing)) return 0;
  if (ply.capturedPiece == EMPTY) return depthParameter(params::ms_prune);
  if (!isCaptureKiller(ply) && staticExchange(*ply.board, ply.currentMove) < 1) return depthParameter(params::ms_prune);
  return 0;
}
