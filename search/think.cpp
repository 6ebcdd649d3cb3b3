#include "search/think.h"

#include <cstdint>

#include "board/movegen.h"
#include "book/book_moves.h"
#include "config/params.h"
#include "protocol/protocol.h"
#include "protocol/result_reason.h"
#include "search/root_search.h"
#include "search/score.h"

namespace {

// A book move's score in centipawns: its expected score f as 400 f - 200.
constexpr double BOOK_SCORE_SCALE = 400.0;
constexpr double BOOK_SCORE_OFFSET = 200.0;
constexpr double BOOK_FRACTION_UNIT = 1 << 30;
// Book moves are reported as an exact depth-1 line without nodes.
constexpr int32_t BOOK_REPORT_DEPTH = 1;
constexpr int32_t BOOK_REPORT_NPS = 1;
constexpr int32_t BOOK_REPORT_LINE = 1;
// Threefold repetition at the root ends the game; so does the fifty-move rule.
constexpr int REPETITIONS_FOR_DRAW = 3;
constexpr int FIFTY_MOVE_PLIES = 100;
// Resignation: a lost score that is no mate score, after two seconds and
// five iterations.
constexpr int64_t RESIGN_AFTER_MS = 2000;
constexpr int32_t RESIGN_AFTER_DEPTH = 5;
constexpr int64_t RESIGN_MATE_LIMIT = 29600;

bool pondering(const Engine& engine) { return engine.command == COMMAND_PONDER; }

Move lastGameMove(const Engine& engine) {
  const GameHistory& history = *engine.history;
  return history.count > 0 ? history.entries[history.count - 1].move : NO_MOVE;
}

// Step 2: a book move is played as a one-move line, reported, unsearched.
bool playBookMove(Engine& engine) {
  BookChoice choice = chooseBookMove(engine);
  if (choice.move == NO_MOVE) return false;
  SearchPly& root = engine.plies[0];
  root.pv[0] = choice.move;
  root.terminal = false;
  root.pvLength = 1;
  root.pvScore = int32_t(choice.score / BOOK_FRACTION_UNIT * BOOK_SCORE_SCALE - BOOK_SCORE_OFFSET);
  engine.protocol->sendPV(0, BOOK_REPORT_DEPTH, BOOK_REPORT_DEPTH, 0, BOOK_REPORT_NPS, BOUND_EXACT, BOOK_REPORT_LINE,
                          root);
  return true;
}

// Step 3: without a legal move the game is over (announced unless pondering).
bool gameOverByMate(Engine& engine) {
  const Board& board = *engine.rootBoard;
  if (countLegalMoves(board) != 0) return false;
  int32_t reason = board.inCheck() ? RESULT_BLACK_MATES + board.sideToMove() : RESULT_STALEMATE;
  if (!pondering(engine)) engine.protocol->announceResult(reason);
  return true;
}

// Step 4: draws by repetition and the fifty-move rule end the game when the
// front end accepts them (never while pondering).
bool gameOverByDrawRule(Engine& engine) {
  if (pondering(engine)) return false;
  if (engine.history->repetitionCount() >= REPETITIONS_FOR_DRAW && engine.protocol->announceResult(RESULT_REPETITION)) {
    return true;
  }
  return engine.rootBoard->halfmoveClock >= FIFTY_MOVE_PLIES && engine.protocol->announceResult(RESULT_FIFTY_MOVES);
}

// Step 6: a clearly lost position after a real search, not while pondering.
bool resigns(Engine& engine) {
  int64_t score = engine.plies[0].pvScore;
  return score < -int64_t(params::resign) && score > -RESIGN_MATE_LIMIT &&
         engine.timeController->elapsed() > RESIGN_AFTER_MS && engine.iterationDepth > RESIGN_AFTER_DEPTH &&
         !pondering(engine);
}

}  // namespace

bool think(Engine& engine) {
  // Step 1. Clear the book moves and start the clock.
  engine.bookMoves.count = 0;
  Protocol& protocol = *engine.protocol;
  engine.timeController->start(lastGameMove(engine), protocol.movesToGo(), protocol.increment());
  // Step 2. The book, except in analysis: an analysing user wants the search.
  if (!engine.analysis && playBookMove(engine)) return true;
  // Steps 3 and 4. A finished game.
  if (gameOverByMate(engine) || gameOverByDrawRule(engine)) return false;
  // Step 5. Search.
  searchRoot(engine);
  // Step 6. Resignation.
  if (resigns(engine)) return !protocol.announceResult(RESULT_RESIGNATION);
  // Step 7.
  return true;
}
