#include <algorithm>

#include "board/move_list.h"
#include "search/move_ordering.h"
#include "search/multipv_lines.h"
#include "search/root_iterations.h"
#include "search/root_reports.h"
#include "search/score.h"
#include "search/search.h"
#include "search/search_move.h"
#include "search/search_start.h"

namespace {

// List scores carry the value times 128 minus the list index, so equal values
// keep their order and the value is the score shifted right by 7.
constexpr int VALUE_SHIFT = 7;
// The window of one of the wanted lines: 4096 / depth in 1/64 ply either side.
constexpr int WINDOW_WIDTH_SCALE = 4096;
// A move that beats the weakest wanted line is searched up to a little above
// the null-window result.
constexpr int ABOVE_NULL_WINDOW_RESULT = 10;

struct Window {
  int low, high;
};

// Searches the recorded root move with `window`, widening it until the value
// falls inside. False when the search was stopped.
bool searchWidening(SearchPly& child, int depth, Window window, int& value) {
  for (int attempt = 0;; attempt++) {
    int childScore = search(child, -window.high, -window.low, depth);
    if (childScore == ABORT_SCORE) return false;
    value = -childScore;
    if (window.low < value && value < window.high) return true;
    if (value >= window.high) window.high = widenedBound(value, attempt, +1);
    if (value <= window.low) window.low = widenedBound(value, attempt, -1);
  }
}

// The value of root move i. The first `lineCount` moves get a window around
// their last value; later ones a null-window test against `weakest`, and a
// widening search only when they beat it. False when the search was stopped.
bool searchRootMove(Engine& engine, int i, int depth, int lineCount, int weakest, int& value) {
  SearchPly& root = engine.plies[0];
  SearchPly& child = engine.plies[1];
  int childDepth = ONE_PLY * depth - ONE_PLY;
  if (root.movesSearched < lineCount) {
    int centre = root.moves.scores[i] >> VALUE_SHIFT;
    int halfWidth = WINDOW_WIDTH_SCALE / (ONE_PLY * depth);
    return searchWidening(child, childDepth, {centre - halfWidth, centre + halfWidth}, value);
  }
  int childScore = search(child, -weakest - 1, -weakest, childDepth);
  if (childScore == ABORT_SCORE) return false;
  value = -childScore;
  if (value <= weakest) return true;
  return searchWidening(child, childDepth, {weakest, value + ABOVE_NULL_WINDOW_RESULT}, value);
}

// Keeps the move's line and reports the wanted lines; returns the new score
// a later move must beat.
int takeLine(Engine& engine, Move move, int value, int lineCount, int weakest) {
  SearchPly& root = engine.plies[0];
  const SearchPly& child = engine.plies[1];
  if (insertLine(engine, move, child, value) == 0) extendLine(root, move, child, value);
  int shown = std::min(engine.lineCount, lineCount);
  for (int k = 1; k <= shown; k++) notifyListeners(engine, engine.lines[k - 1], k);
  return root.movesSearched >= lineCount ? engine.lines[shown - 1].pvScore : weakest;
}

}  // namespace

bool searchMultiLineIteration(Engine& engine, int depth, int lineCount) {
  SearchPly& root = engine.plies[0];
  setUpRootPly(engine, depth, -INFINITE_SCORE, INFINITE_SCORE);
  if (depth == 1) generateRootMoves(engine);
  sortMovesByScore(root.moves);
  engine.lineCount = 0;
  int weakest = -INFINITE_SCORE;
  for (int i = 0; i < root.moves.count; i++) {
    Move move = root.moves.moves[i];
    reportCurrentMoveAfterDelay(engine, move, depth);
    recordSearchMove(root, move);
    root.onPv = move == root.pvMove;
    makeRecordedMove(root);
    int value = 0;
    bool searched = searchRootMove(engine, i, depth, lineCount, weakest, value);
    engine.history->takeBack();
    if (!searched || engine.stopFlag) return false;
    root.moves.scores[i] = value * (1 << VALUE_SHIFT) - i;
    if (value > weakest) weakest = takeLine(engine, move, value, lineCount, weakest);
    reportCurrentMove(engine, move, depth);
    root.movesSearched++;
  }
  return true;
}
