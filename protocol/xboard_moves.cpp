#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "board/move_text.h"
#include "board/movegen.h"
#include "protocol/xboard_gui.h"
#include "search/engine.h"

namespace {

// How often a move waits for the search thread to pass between searches.
constexpr auto BETWEEN_SEARCHES_POLL = std::chrono::milliseconds(1);

}  // namespace

void XBoardGUI::startThinking() {
  engine->command = COMMAND_NORMAL;
  engine->ponderMove = NO_MOVE;
  useController(*gameController);
  engine->analysis = false;
  startEngine();
}

void XBoardGUI::startAnalysis() {
  useController(unlimitedController);
  engine->command = COMMAND_PONDER;
  startEngine();
}

bool XBoardGUI::go(const std::string&) {
  engine->stop();
  {
    std::lock_guard lock(engine->searchLock);
    useController(*gameController);
    if (!xboardMode) {
      std::fprintf(stderr, "Think limits: %d ply, %d ms\r\n", engine->maxDepth, int(engine->timeController->getTime()));
    }
    forceMode = false;
  }
  startThinking();
  return true;
}

bool XBoardGUI::analyze(const std::string&) {
  engine->stop();
  {
    std::lock_guard lock(engine->searchLock);
    ponderOn = false;
    analyzing = true;
    forceMode = true;
  }
  engine->analysis = true;
  startAnalysis();
  return true;
}

bool XBoardGUI::coordinateMove(const std::string& text) { return forceMode ? forcedMove(text) : userMove(text); }

void XBoardGUI::continueAnalysis() {
  if (!analyzing) return;
  engine->analysis = false;
  startAnalysis();
}

bool XBoardGUI::recordIfLegal(Move move) {
  std::lock_guard lock(engine->searchLock);
  if (!isLegalMove(*board, move)) return false;
  engine->history->recordMove(move, false);
  return true;
}

// In force mode (and so in analysis): a legal move is recorded; an illegal
// one is answered and the game stays as it was.
bool XBoardGUI::forcedMove(const std::string& text) {
  engine->stop();  // an analysis search is abandoned; it goes on below
  Move move;
  if (!parseCoordinateMove(text, move) || !recordIfLegal(move)) writeLine("Illegal move: " + text);
  continueAnalysis();
  return true;
}

// "move <SAN>" in force mode.
bool XBoardGUI::sanMove(const std::string& rest) {
  engine->stop();
  Move move;
  bool parsed;
  {
    std::lock_guard lock(engine->searchLock);
    parsed = parseSanMove(rest, *board, move);
  }
  if (!parsed) {
    writeLine("Error (unknown command): move");
  } else if (!recordIfLegal(move)) {
    std::fprintf(stderr, "Error: Validity check failed for :%s\r\n", moveToText(move).c_str());
    writeLine("Illegal move: " + rest);
  }
  continueAnalysis();
  return true;
}

// The user's move outside force mode. While the engine ponders, its expected
// reply turns the ponder search into its own search; any other move ends
// the ponder search, whose reply the search thread takes back.
bool XBoardGUI::userMove(const std::string& text) {
  while (engine->threadState == THREAD_BETWEEN) std::this_thread::sleep_for(BETWEEN_SEARCHES_POLL);
  int32_t command = engine->command;
  if (command == COMMAND_NORMAL && engine->threadState == THREAD_SEARCHING) {
    writeLine("Error (it's not your turn to move ): " + text);
    return true;
  }
  Move move;
  bool parsed = parseCoordinateMove(text, move);
  if (command == COMMAND_PONDER && parsed && move == engine->ponderMove) {
    engine->ponderHit();
    return true;
  }
  engine->stop();
  if (!parsed || !recordIfLegal(move)) {
    writeLine("Illegal move: " + text);
    return true;
  }
  startThinking();
  return true;
}
