#include "tools/solution_listener.h"

#include <cstddef>

#include "board/move_text.h"
#include "board/movegen.h"
#include "search/engine.h"
#include "search/search_statistics.h"

namespace {

// A "bm" test is stopped only from this iteration depth on, and only once
// the solution has stood for this many further iterations.
constexpr int32_t LEAST_STOP_DEPTH = 5;
constexpr int32_t CONFIRMING_ITERATIONS = 2;
// An "am" test is stopped after this multiple of the controller's time.
constexpr int64_t AVOID_TIME_FACTOR = 2;

Move firstMove(const PrincipalVariation& pv) { return pv.pvLength > 0 ? pv.pv[0] : NO_MOVE; }

}  // namespace

void ExpectedMoves::read(const std::string& text, const Board& board) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    Move move;
    // The notation of castling and of fully qualified moves is read without
    // looking at the position: the move is checked here.
    if (count < MAX_EXPECTED_MOVES && parseSanMove(text.substr(start, end - start), board, move) &&
        isLegalMove(board, move)) {
      moves[count++] = move;
    }
    start = end + 1;
  }
}

bool ExpectedMoves::contains(Move move) const {
  for (int i = 0; i < count; i++)
    if (moves[i] == move) return true;
  return false;
}

void SolutionWatch::noteSolution() {
  timeMs = int32_t(engine->timeController->elapsed());
  depth = engine->iterationDepth;
  nodes = totalNodes(*engine);
}

void SolutionWatch::requestStop() { engine->stopFlag = true; }

void SolutionListener::newPV(const PrincipalVariation& pv, int32_t) {
  if (!moves.contains(firstMove(pv))) {
    // The solution was lost; a line reported while the search is being
    // stopped does not count.
    if (!engine->stopFlag) depth = NOT_SOLVED;
    return;
  }
  int32_t current = engine->iterationDepth;
  if (depth == NOT_SOLVED) {
    noteSolution();
  } else if (current >= LEAST_STOP_DEPTH && current >= depth + CONFIRMING_ITERATIONS) {
    requestStop();
  }
}

void SolutionListenerAM::newPV(const PrincipalVariation& pv, int32_t) {
  if (avoid.contains(firstMove(pv))) {
    depth = NOT_SOLVED;
  } else if (depth == NOT_SOLVED) {
    noteSolution();
  } else if (engine->timeController->elapsed() > AVOID_TIME_FACTOR * engine->timeController->getTime() &&
             engine->iterationDepth > depth + CONFIRMING_ITERATIONS) {
    requestStop();
  }
}
