#include <algorithm>

#include "book/book_moves.h"
#include "search/cutoff.h"
#include "search/extend_pv.h"
#include "search/root_iterations.h"
#include "search/root_reports.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_move.h"
#include "search/search_start.h"

namespace {

// The first window of an iteration lies asymmetrically around the last result.
constexpr int ASPIRATION_BELOW = 20;
constexpr int ASPIRATION_ABOVE = 10;
// Root scores stay strictly inside the widest window even with a book offset,
// so the last widening always holds the result.
constexpr int ROOT_SCORE_LIMIT = INFINITE_SCORE - 1;

enum class PassEnd { DONE, STOPPED };

// The child's score of a root move with book offset `offset`: the first move
// with the whole window, later moves with a null window first.
int searchRootMove(Engine& engine, int alpha, int betaW, int offset) {
  SearchPly& root = engine.plies[0];
  SearchPly& child = engine.plies[1];
  int depth = root.depth - ONE_PLY;
  if (root.nodeType == BOUND_UPPER) return search(child, offset - betaW, -alpha, depth);
  root.zeroWindowSearches++;
  int value = search(child, -alpha - 1, -alpha, depth);
  if (value != ABORT_SCORE && alpha < -value && -value < betaW) {
    root.researches++;
    value = search(child, offset - betaW, -alpha, depth);
  }
  return value;
}

// A root without legal moves: mate or stalemate decides the iteration.
int rootWithoutMoves(Engine& engine) {
  SearchPly& root = engine.plies[0];
  root.terminal = true;
  root.pvLength = 0;
  root.pvScore = engine.rootBoard->inCheck() ? -MATE_SCORE : 0;
  return root.pvScore;
}

void takeNewBestLine(Engine& engine, Move move, int value) {
  SearchPly& root = engine.plies[0];
  extendLine(root, move, engine.plies[1], value);
  root.nodeType = BOUND_EXACT;
  if (!root.terminal) extendPv(engine);
  notifyListeners(engine, root, 0);
}

// One pass over the root moves with the window (alphaW, betaW).
PassEnd searchRootMoves(Engine& engine, int depth, int alphaW, int betaW, int& result) {
  prepareRootPly(engine, depth, alphaW, betaW);
  SearchPly& root = engine.plies[0];
  if (root.moves.count == 0) {
    result = rootWithoutMoves(engine);
    return PassEnd::DONE;
  }
  int alpha = alphaW;
  for (int i = 0; i < root.moves.count; i++) {
    Move move = root.moves.moves[i];
    int offset = bookOffset(engine, move);
    reportCurrentMoveAfterDelay(engine, move, depth);
    recordSearchMove(root, move);
    root.onPv = move == root.pvMove;
    makeRecordedMove(root);
    int childScore = searchRootMove(engine, alpha, betaW, offset);
    engine.history->takeBack();
    if (childScore == ABORT_SCORE || engine.stopFlag) return PassEnd::STOPPED;
    int value = std::clamp(offset - childScore, -ROOT_SCORE_LIMIT, ROOT_SCORE_LIMIT);
    if (value > alpha) {
      takeNewBestLine(engine, move, value);
      if (value >= betaW) {
        recordCutoff(root);
        result = value;
        return PassEnd::DONE;
      }
      alpha = value;
    } else if (root.nodeType == BOUND_UPPER) {
      result = value;  // the first move failed low: widen at once
      return PassEnd::DONE;
    }
    reportCurrentMoveAfterDelay(engine, move, depth);
    root.movesSearched++;
  }
  result = alpha;
  return PassEnd::DONE;
}

}  // namespace

int widenedBound(int result, int attempt, int direction) {
  constexpr int WIDENINGS[2] = {50, 200};
  if (attempt < 2) return result + direction * WIDENINGS[attempt];
  return direction * INFINITE_SCORE;
}

bool searchSingleLineIteration(Engine& engine, int depth, int previous, int& result) {
  TimeController& controller = *engine.timeController;
  int alphaW = previous - ASPIRATION_BELOW;
  int betaW = previous + ASPIRATION_ABOVE;
  for (int attempt = 0;; attempt++) {
    if (searchRootMoves(engine, depth, alphaW, betaW, result) == PassEnd::STOPPED) return false;
    if (result <= alphaW) {
      controller.setPanic();
      alphaW = widenedBound(result, attempt, -1);
    } else if (result >= betaW) {
      controller.clearPanic();
      handOverLine(engine);
      betaW = widenedBound(result, attempt, +1);
    } else {
      controller.clearPanic();
      handOverLine(engine);
      return true;
    }
  }
}
