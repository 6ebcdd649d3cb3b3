#include "search/quiescence.h"

#include <algorithm>

#include "board/capture.h"
#include "board/hanging_pieces.h"
#include "board/king_zone.h"
#include "board/movegen.h"
#include "config/params.h"
#include "search/move_ordering.h"
#include "search/node_evaluation.h"
#include "search/score.h"
#include "search/search_move.h"

namespace {

// Delta margin by level below the horizon, k = min(-depth / 64, 9).
constexpr int DELTA_MARGINS[10] = {1000, 500, 350, 250, 200, 180, 160, 145, 135, 130};
constexpr int LAST_MARGIN_LEVEL = 9;
// Added to the node's delta margin when the enemy king is under pressure.
constexpr int KING_PRESSURE_MARGIN = 600;
// King-zone thresholds at or above this switch their rule off.
constexpr int KING_ZONE_RULE_OFF = 999;
// Stand pat and the ply limit: the last ply searches no moves.
constexpr int LAST_SEARCHING_PLY = MAX_PLY - 2;

int deltaMargin(int depth) { return DELTA_MARGINS[std::min((-depth) >> 6, LAST_MARGIN_LEVEL)]; }

// The most a capture here can gain beyond the margin: the values of the
// opponent's hanging pieces, plus more when its king is under pressure.
int gainBound(const Board& board, int margin) {
  int side = board.sideToMove();
  int bound = margin + hangingValue(board, side ^ 1);
  if (params::ks_qs_margin < 1) return bound + KING_PRESSURE_MARGIN;
  if (params::ks_qs_margin < KING_ZONE_RULE_OFF && kingZoneCount(board, side ^ 1, side) >= params::ks_qs_margin) {
    return bound + KING_PRESSURE_MARGIN;
  }
  return bound;
}

// Whether the first capture with a score below 1 ends the node: not in check,
// and not while the own king is under the pressure "ks_qs_break" names.
bool breakRuleApplies(const Board& board) {
  if (board.inCheck() || params::ks_qs_break <= 0 || !params::qs_prune_2) return false;
  if (params::ks_qs_break < KING_ZONE_RULE_OFF) {
    int side = board.sideToMove();
    if (kingZoneCount(board, side, side ^ 1) >= params::ks_qs_break) return false;
  }
  return true;
}

// Material a move can win at most: the victim (the en-passant pawn included)
// and a promotion's gain over the pawn.
int materialGain(const Board& board, Move move) {
  int gain = PIECE_VALUE[capturedPieceOf(board, move)];
  if (movePromotion(move) != NO_PROMOTION) gain += PIECE_VALUE[movePromotion(move)] - PIECE_VALUE[WHITE_PAWN];
  return gain;
}

void beginNode(SearchPly& ply, int depth) {
  ply.depth = depth;
  ply.flags = 0;
  ply.nodeType = BOUND_UPPER;  // nothing has raised alpha yet
  ply.moves.count = 0;
  ply.terminal = false;
  ply.pvLength = 0;
  ply.movesSearched = 0;
}

// Steps 8 and 9: the scored moves in selection order against `best`.
int searchMoves(SearchPly& ply, int best, int beta, int depth, int margin) {
  Board& board = *ply.board;
  if (ply.moves.count == 0) return best;
  scoreQuiescenceMoves(ply);
  ply.gameHistory->saveBoard();
  bool breakRule = breakRuleApplies(board);
  SearchPly& child = *ply.next;
  for (Move move = nextSelectedMove(ply); move != NO_MOVE; move = nextSelectedMove(ply)) {
    int score = ply.moveScore;
    if (breakRule && score < 1) return best;
    if (ply.staticEval + materialGain(board, move) + margin < best) {
      ply.movesSearched++;
      continue;
    }
    if (score < 0) return best;
    recordSearchMove(ply, move);
    ply.onPv = ply.prev->onPv && move == ply.pvMove;
    makeRecordedMove(ply);
    ply.qNodes++;
    int value = -quiescence(child, -beta, -best, depth - ONE_PLY);
    ply.gameHistory->takeBack();
    if (value > best) {
      if (value >= beta) {
        ply.nodeType = BOUND_LOWER;
        return value;
      }
      best = value;
      extendLine(ply, move, child, value);
      ply.nodeType = BOUND_EXACT;
    }
    ply.movesSearched++;
  }
  return best;
}

}  // namespace

int quiescence(SearchPly& ply, int alpha, int beta, int depth) {
  Board& board = *ply.board;
  beginNode(ply, depth);
  int margin = deltaMargin(depth);
  bool materialDraw;
  if (board.inCheck()) {
    generateMoves(board, ply.moves);
    if (ply.moves.count == 0) return -(MATE_SCORE - ply.ply);
    int eval = nodeEvaluation(ply, materialDraw);
    if (materialDraw) {
      ply.terminal = true;
      return eval;
    }
    if (eval >= beta || ply.ply > LAST_SEARCHING_PLY) return eval;
    return searchMoves(ply, std::max(alpha, eval), beta, depth, margin);
  }
  int eval = nodeEvaluation(ply, materialDraw);
  if (materialDraw) {
    ply.terminal = true;
    return eval;
  }
  if (params::qs_prune_1 && eval + gainBound(board, margin) < alpha) return eval;
  if (eval >= beta || ply.ply > LAST_SEARCHING_PLY) return eval;
  generateCaptures(board, ply.moves);
  return searchMoves(ply, std::max(alpha, eval), beta, depth, margin);
}
