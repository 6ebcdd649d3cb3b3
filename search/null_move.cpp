#include "search/null_move.h"

#include <cstring>

#include "board/king_zone.h"
#include "board/movegen.h"
#include "config/params.h"
#include "eval/nnue_network.h"
#include "search/engine.h"
#include "search/quiescence.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_params.h"
#include "search/transposition_table.h"

namespace {

// Zugzwang guard: a side with fewer than three men besides its pawns (king
// included) passes only with at least ten moves, three of them king moves.
constexpr int FEW_PIECES = 3;
constexpr int FEW_MOVES = 10;
constexpr int FEW_KING_MOVES = 3;
// One more ply of reduction for deep null-move searches.
constexpr int DEEP_NULL_MOVE_DEPTH = 3 * ONE_PLY - 1;
// "ks_null_reduce" / "ks_threat_ext" above this: the king test is skipped.
constexpr int KING_ZONE_ALWAYS = 998;

bool mayPass(const SearchPly& ply) {
  return !ply.board->inCheck() && ply.prev->currentMove != NULL_MOVE && ply.depth + ply.extension > ONE_PLY;
}

int kingMoveCount(const MoveList& moves, Square king) {
  int count = 0;
  for (int i = 0; i < moves.count; i++)
    if (moveFrom(moves.moves[i]) == king) count++;
  return count;
}

// True when the side to move may be in zugzwang; generates its moves into
// ply.moves when it has to look.
bool zugzwangPossible(SearchPly& ply) {
  const Board& board = *ply.board;
  int side = board.sideToMove();
  if (board.pieceCount[side] - board.countOf(pawnOf(side)) >= FEW_PIECES) return false;
  generateMoves(board, ply.moves);
  return ply.moves.count < FEW_MOVES || kingMoveCount(ply.moves, board.kingSquare(side)) < FEW_KING_MOVES;
}

int attacksOnOwnKing(const Board& board) {
  int side = board.sideToMove();
  return kingZoneCount(board, side, side ^ 1);
}

void makeNullMove(SearchPly& ply) {
  ply.gameHistory->pushNullMove();
  ply.currentMove = NULL_MOVE;
  ply.movedPiece = NULL_MOVE_PIECE;
  ply.capturedPiece = EMPTY;
  ply.onPv = false;
  Engine& engine = *ply.engine;
  if (nnueNetwork.loaded) {
    std::memcpy(&engine.accumulators[ply.ply + 1], &engine.accumulators[ply.ply], sizeof(Accumulator));
  }
}

int nullMoveDepth(const SearchPly& ply) {
  int depth = ply.depth + ply.extension - depthParameter(params::null_red_depth) - ONE_PLY;
  int threshold = params::ks_null_reduce;
  if (depth > DEEP_NULL_MOVE_DEPTH && threshold > 0) {
    if (threshold > KING_ZONE_ALWAYS || attacksOnOwnKing(*ply.board) < threshold) depth -= ONE_PLY;
  }
  return depth;
}

// The full threat extension needs a king under pressure, no other extension
// and no threat found two plies above.
bool fullThreatExtension(const SearchPly& ply) {
  int threshold = params::ks_threat_ext;
  if (threshold > KING_ZONE_ALWAYS) return false;
  if (threshold > 0 && attacksOnOwnKing(*ply.board) < threshold) return false;
  return ply.extension == 0 && ply.ply >= 2 && (ply.prev->prev->flags & MATE_THREAT_FLAG) == 0;
}

void extendForMateThreat(SearchPly& ply) {
  ply.flags |= MATE_THREAT_FLAG;
  int extension = depthParameter(params::ext_threat);
  ply.extension += fullThreatExtension(ply) ? extension : extension >> 1;
}

}  // namespace

NullMoveResult tryNullMove(SearchPly& ply, int beta) {
  if (!mayPass(ply) || zugzwangPossible(ply)) return NullMoveResult::NO_CUTOFF;
  makeNullMove(ply);
  int depth = nullMoveDepth(ply);
  SearchPly& child = *ply.next;
  int value = depth <= 0 ? -quiescence(child, -beta, 1 - beta, depth) : -search(child, -beta, 1 - beta, depth);
  ply.gameHistory->takeBack();
  if (value == -ABORT_SCORE) return NullMoveResult::ABORTED;
  if (value >= beta) {
    transpositionTable.store(*ply.board, BOUND_LOWER, NO_MOVE, beta, depth, ply.ply);
    return NullMoveResult::CUTOFF;
  }
  if (value < -MATE_THRESHOLD) extendForMateThreat(ply);
  return NullMoveResult::NO_CUTOFF;
}
