#include "search/extensions.h"

#include <algorithm>
#include <cstdlib>

#include "board/board.h"
#include "config/params.h"
#include "search/engine.h"
#include "search/score.h"
#include "search/search_params.h"

namespace {

// Recapture rule: both captures take pieces of about the same value, worth
// more than a pawn, and the position is still about as good as at the root.
constexpr int RECAPTURE_MIN_VICTIM_VALUE = 100;
constexpr int RECAPTURE_VALUE_TOLERANCE = 30;
constexpr int RECAPTURE_EVAL_TOLERANCE = 79;
// Repeated checks: a side that gives check after check while well ahead.
constexpr int REPEATED_CHECK_EXTENSION = 32;
constexpr int REPEATED_CHECK_MIN_CLOCK = 4;
constexpr int REPEATED_CHECK_MIN_EVAL = 499;
// Past this the neighbourhood rules add nothing more.
constexpr int EXTENSION_LIMIT_BEFORE_CHECKS = ONE_PLY;
// The second half of the single-reply extension needs room below one ply.
constexpr int SINGLE_REPLY_ROOM = ONE_PLY - 1;
// Kings only, besides the pawns.
constexpr int KINGS = 2;

// The pawn moved to its seventh rank.
bool pawnReachedSeventh(const SearchPly& previous) {
  if (!isPawn(previous.movedPiece)) return false;
  int seventhRank = previous.movedPiece == WHITE_PAWN ? 6 : 1;
  return rankOf(moveTo(previous.currentMove)) == seventhRank;
}

// A piece other than a pawn was taken and only kings and pawns are left.
bool enteredPawnEndgame(const SearchPly& previous, const Board& board) {
  if (previous.capturedPiece == EMPTY || isPawn(previous.capturedPiece)) return false;
  int men = board.pieceCount[WHITE] + board.pieceCount[BLACK];
  return men - board.countOf(WHITE_PAWN) - board.countOf(BLACK_PAWN) == KINGS;
}

// An equal recapture on the square of the capture before it, in a position
// that stands about as the root does.
bool isEqualRecapture(const SearchPly& ply) {
  const SearchPly& previous = *ply.prev;
  const SearchPly& before = *previous.prev;
  int recaptured = PIECE_VALUE[previous.capturedPiece];
  if (recaptured <= RECAPTURE_MIN_VICTIM_VALUE || before.capturedPiece == EMPTY) return false;
  if (moveTo(previous.currentMove) != moveTo(before.currentMove)) return false;
  if (std::abs(recaptured - PIECE_VALUE[before.capturedPiece]) > RECAPTURE_VALUE_TOLERANCE) return false;
  int rootScore = ply.engine->plies[0].pvScore;
  int expected = (ply.ply & 1) == 0 ? rootScore : -rootScore;
  return std::abs(ply.staticEval - expected) <= RECAPTURE_EVAL_TOLERANCE;
}

// The line leaves the previous principal variation deep in the tree.
bool leavesPrincipalVariation(const SearchPly& ply) {
  return 2 * ply.ply >= ply.engine->iterationDepth && ply.prev->prev->onPv && !ply.prev->onPv;
}

bool isRepeatedCheck(const SearchPly& ply, bool inCheck) {
  return inCheck && ply.board->halfmoveClock > REPEATED_CHECK_MIN_CLOCK &&
         ply.prev->prev->extension >= depthParameter(params::ext_check) && ply.staticEval > REPEATED_CHECK_MIN_EVAL;
}

}  // namespace

void addNodeExtensions(SearchPly& ply, int alpha, int beta, bool& skipStaticPruning) {
  const Board& board = *ply.board;
  const SearchPly& previous = *ply.prev;
  bool inCheck = board.inCheck();
  skipStaticPruning = false;
  // Step 10. In check: every evasion is searched a ply deeper.
  if (inCheck) {
    ply.checkExtensions++;
    ply.extension += depthParameter(params::ext_check);
  }
  // Step 11. A pawn on the seventh threatens to promote.
  if (pawnReachedSeventh(previous)) ply.extension += depthParameter(params::ext_pawnon7th);
  // Step 12. Pawn endgames are decided by exact calculation.
  if (enteredPawnEndgame(previous, board)) ply.extension += depthParameter(params::ext_pawn_endgame);
  // Step 13. Rules that look two plies back.
  if (ply.ply < 2) return;
  bool isPvNode = beta != alpha + 1;
  if (ply.extension == 0 && isPvNode && isEqualRecapture(ply)) ply.extension = depthParameter(params::ext_retake);
  if (leavesPrincipalVariation(ply)) ply.extension += depthParameter(params::ext_pv);
  if (ply.extension > EXTENSION_LIMIT_BEFORE_CHECKS) {
    skipStaticPruning = true;
    return;
  }
  if (isRepeatedCheck(ply, inCheck)) ply.extension += REPEATED_CHECK_EXTENSION;
}

void addSingleReplyExtensionAndCap(SearchPly& ply) {
  if (ply.moves.count == 1) {
    int half = depthParameter(params::ext_single) >> 1;
    ply.extension += half;
    if (ply.ply >= 2 && ply.prev->prev->extension == 0 && ply.extension <= SINGLE_REPLY_ROOM) ply.extension += half;
  }
  ply.extension = std::min(ply.extension, depthParameter(params::ext_per_ply));
}
