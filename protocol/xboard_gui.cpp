/*
 * Builds the XBoard front end around the engine and carries the calls the search thread makes back
 * into it. The constructor makes the dynamic controller the game's policy and points board at the
 * engine's root position. sendBestMove, sendPV and sendInfo turn search results into output lines
 * through the report helpers, gated by post, analyzing and xboardMode. movesToGo records the root
 * ply of each search and works out how many moves remain in the current time control.
 */
#include "protocol/xboard_gui.h"

#include <csignal>
#include <cstdio>

#include "board/move_text.h"
#include "protocol/xboard_reports.h"
#include "search/counter_sums.h"
#include "search/engine.h"
#include "search/search_statistics.h"

XBoardGUI::XBoardGUI() {
  createEngine();
  useController(dynamicController);
  gameController = &dynamicController;
  board = engine->rootBoard.get();
}

XBoardGUI::~XBoardGUI() {
  engine->abandon();
  engine->quit();
}

void XBoardGUI::run() {
  std::signal(SIGINT, SIG_IGN);
  Protocol::run();
}

void XBoardGUI::sendBestMove(Move best, Move ponderReply) {
  if (!xboardMode) {
    // Only the console gets the statistics block: the counters of every ply are summed and timed
    // by the current controller.
    std::fputs(statisticsBlock(counterSums(*engine), engine->timeController->elapsed()).c_str(), stderr);
  }
  const SearchPly& root = engine->plies[0];
  // expectedReply is what "hint" answers: the ponder reply when pondering is on, otherwise the
  // principal variation's second move, or NO_MOVE when the line has a single move.
  expectedReply = ponder ? ponderReply : root.pvLength > 1 ? root.pv[1] : NO_MOVE;
  if (!analyzing) writeLine("move " + moveToText(best));
}

void XBoardGUI::sendPV(int32_t timeMs, int32_t depth, int32_t selDepth, uint64_t nodes, int32_t, int32_t bound, int32_t,
                       const PrincipalVariation& pv) {
  if (!post) return;
  ThinkingReport report{timeMs, depth, selDepth, nodes, bound};
  writeLine(xboardMode ? xboardThinkingLine(report, pv) : consoleThinkingLine(report, pv));
}

void XBoardGUI::sendInfo(const std::string& text) {
  if (post) writeLine(text);
}

int32_t XBoardGUI::movesToGo() {
  // Called at the start of every move decision, on the search thread, with
  // the root position untouched.
  searchRootPly = board->ply;
  uint32_t perControl = uint32_t(int32_t(movesPerControl));
  // A count of 0 leaves the dynamic controller to use its own estimate of the moves left.
  if (perControl == 0) return 0;
  uint32_t movesPlayed = uint32_t(board->ply / 2 - levelStartMove);
  // Example with 40 moves per control and level set at move 0: at ply 20 ten moves are played and
  // 30 remain; at ply 80 the remainder is 0, so a fresh 40 is returned.
  return int32_t(perControl - movesPlayed % perControl);
}
