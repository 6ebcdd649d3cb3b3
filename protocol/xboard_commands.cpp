/*
 * Dispatches xboard commands. handleCommand splits a line into its first word and the rest, then
 * scans COMMANDS in order. It calls the handler of the first entry that has that word and whose
 * availability holds. Failing that, it tries the word as a coordinate move, and otherwise reports
 * it as unknown. Handlers that touch the board, history, books or tables first call stopAndLock
 * and hold engine->searchLock until they return, so no search runs while they work. "new", "force"
 * and "quit" abandon the search rather than stopping it. Each handler here returns true except
 * quit.
 */
#include <cstdio>

#include "board/make_move.h"
#include "board/move_text.h"
#include "book/book_report.h"
#include "eval/position_report.h"
#include "protocol/keyword_value.h"
#include "protocol/xboard_gui.h"
#include "search/engine.h"
#include "search/history_table.h"

namespace {

// setboard=1 asks the GUI to send positions with "setboard"; colors=0 tells it not to send "white"
// and "black".
constexpr const char* FEATURES = "feature setboard=1 colors=0";
// Compared with the whole rest of the line, so only "protover 2" gets the feature line.
constexpr const char* SUPPORTED_PROTOCOL_VERSION = "2";

}  // namespace

// Console-only words are matched only before "xboard"; afterwards, like
// "move" outside force mode, they fall through to the coordinate-move test
// and end as unknown commands.
const XBoardGUI::Command XBoardGUI::COMMANDS[] = {
    {"xboard", &XBoardGUI::setXboardMode, Availability::ALWAYS},
    {"random", &XBoardGUI::ignore, Availability::ALWAYS},
    {"ponder", &XBoardGUI::setPonderPermission, Availability::ALWAYS},
    {"protover", &XBoardGUI::answerProtocolVersion, Availability::ALWAYS},
    {"accepted", &XBoardGUI::ignore, Availability::ALWAYS},
    {"rejected", &XBoardGUI::ignore, Availability::ALWAYS},
    {"draw", &XBoardGUI::ignore, Availability::ALWAYS},
    {"otim", &XBoardGUI::ignore, Availability::ALWAYS},
    {"time", &XBoardGUI::setClock, Availability::ALWAYS},
    {"ping", &XBoardGUI::answerPing, Availability::ALWAYS},
    {"dump", &XBoardGUI::dump, Availability::ALWAYS},
    {"level", &XBoardGUI::setLevel, Availability::ALWAYS},
    {"result", &XBoardGUI::result, Availability::ALWAYS},
    {"book", &XBoardGUI::reportBothBooks, Availability::ALWAYS},
    {"lbook", &XBoardGUI::reportLearnBook, Availability::ALWAYS},
    {"dbook", &XBoardGUI::reportMainBook, Availability::ALWAYS},
    {"easy", &XBoardGUI::ponderOff, Availability::ALWAYS},
    {"hard", &XBoardGUI::ponderOnOwnTime, Availability::ALWAYS},
    {"white", &XBoardGUI::whiteToMove, Availability::ALWAYS},
    {"black", &XBoardGUI::blackToMove, Availability::ALWAYS},
    {"setboard", &XBoardGUI::setBoard, Availability::ALWAYS},
    {"perft", &XBoardGUI::perft, Availability::CONSOLE},
    {"tests", &XBoardGUI::runTests, Availability::CONSOLE},
    {"?", &XBoardGUI::moveNow, Availability::ALWAYS},
    {"new", &XBoardGUI::newGame, Availability::ALWAYS},
    {"analyze", &XBoardGUI::analyze, Availability::ALWAYS},
    {"undo", &XBoardGUI::undo, Availability::ALWAYS},
    {"remove", &XBoardGUI::remove, Availability::ALWAYS},
    {"moves", &XBoardGUI::listMoves, Availability::CONSOLE},
    {"qsmoves", &XBoardGUI::listCaptures, Availability::CONSOLE},
    {"evaltest", &XBoardGUI::evaluationTest, Availability::CONSOLE},
    {"nnue", &XBoardGUI::networkScores, Availability::CONSOLE},
    {"eval", &XBoardGUI::evaluate, Availability::CONSOLE},
    {"solve", &XBoardGUI::solve, Availability::CONSOLE},
    {"clearhash", &XBoardGUI::clearHash, Availability::CONSOLE},
    {"sd", &XBoardGUI::setDepthLimit, Availability::ALWAYS},
    {"st", &XBoardGUI::setTimePerMove, Availability::ALWAYS},
    {"exit", &XBoardGUI::exitAnalysis, Availability::ALWAYS},
    {"force", &XBoardGUI::enterForceMode, Availability::ALWAYS},
    {"hint", &XBoardGUI::hint, Availability::ALWAYS},
    {"go", &XBoardGUI::go, Availability::ALWAYS},
    {"post", &XBoardGUI::postOn, Availability::ALWAYS},
    {"nopost", &XBoardGUI::postOff, Availability::ALWAYS},
    {"variant", &XBoardGUI::refuseVariant, Availability::ALWAYS},
    {"quit", &XBoardGUI::quit, Availability::ALWAYS},
    {"move", &XBoardGUI::sanMove, Availability::FORCE_MODE},
};

// CONSOLE entries count only until "xboard" has been seen, FORCE_MODE entries only in force mode.
bool XBoardGUI::available(const Command& command) const {
  switch (command.availability) {
    case Availability::CONSOLE: return !xboardMode;
    case Availability::FORCE_MODE: return forceMode;
    default: return true;
  }
}

bool XBoardGUI::handleCommand(const std::string& line) {
  CommandParts words = splitCommand(line);
  for (const Command& command : COMMANDS) {
    // An entry whose word matches but is unavailable does not end the scan; later entries and the
    // move test still get their chance.
    if (words.word == command.word && available(command)) return (this->*command.handler)(words.rest);
  }
  if (isCoordinateMoveText(words.word)) return coordinateMove(words.word);
  // Still returns true, so an unknown word never ends the input loop.
  writeLine("Error (unknown command): " + words.word);
  return true;
}

// Stops first, then waits for the lock. A search holds searchLock while it runs, so the lock is
// taken only once the search has let go. The caller keeps it until the returned object dies at the
// end of the handler.
std::unique_lock<std::mutex> XBoardGUI::stopAndLock() {
  engine->stop();
  return std::unique_lock(engine->searchLock);
}

bool XBoardGUI::setXboardMode(const std::string&) {
  xboardMode = true;
  return true;
}

bool XBoardGUI::ignore(const std::string&) { return true; }

bool XBoardGUI::setPonderPermission(const std::string& rest) {
  // Any text but exactly "on", including an empty rest, withdraws permission.
  ponderOn = rest == "on";
  return true;
}

bool XBoardGUI::answerProtocolVersion(const std::string& rest) {
  if (rest == SUPPORTED_PROTOCOL_VERSION) writeLine(FEATURES);
  return true;
}

bool XBoardGUI::answerPing(const std::string& rest) {
  // Echoes the rest unchanged, so the GUI can match the pong to its ping.
  writeLine("pong " + rest);
  return true;
}

bool XBoardGUI::dump(const std::string&) {
  auto lock = stopAndLock();
  writeLine(board->toFen());
  writeLine(positionReport(*board));
  return true;
}

bool XBoardGUI::reportBothBooks(const std::string&) {
  auto lock = stopAndLock();
  // Book reports go to stderr directly, not through writeLine.
  std::fputs(bookReport(*engine->books).c_str(), stderr);
  return true;
}

bool XBoardGUI::reportLearnBook(const std::string&) {
  auto lock = stopAndLock();
  std::fputs(singleBookReport(engine->books->learn).c_str(), stderr);
  return true;
}

bool XBoardGUI::reportMainBook(const std::string&) {
  auto lock = stopAndLock();
  std::fputs(singleBookReport(engine->books->main).c_str(), stderr);
  return true;
}

bool XBoardGUI::ponderOff(const std::string&) {
  auto lock = stopAndLock();
  // "easy" and "hard" set ponder; the "ponder" command sets the separate ponderOn.
  ponder = false;
  return true;
}

bool XBoardGUI::ponderOnOwnTime(const std::string&) {
  auto lock = stopAndLock();
  ponder = true;
  return true;
}

void XBoardGUI::setSideToMove(int colour) {
  auto lock = stopAndLock();
  // The side changes through a null move, made only when it differs. The en-passant square is
  // cleared in both cases.
  if (board->sideToMove() != colour) makeNullMove(*board);
  clearEnPassant(*board);
}

bool XBoardGUI::whiteToMove(const std::string&) {
  setSideToMove(WHITE);
  return true;
}

bool XBoardGUI::blackToMove(const std::string&) {
  setSideToMove(BLACK);
  return true;
}

bool XBoardGUI::setBoard(const std::string& rest) {
  auto lock = stopAndLock();
  // A position that cannot be set up leaves the previous one in place.
  if (!board->setFen(rest)) {
    writeLine("tellusererror Illegal position");
    return true;
  }
  // The history table is cleared only after a successful setup; a rejected FEN returns earlier and
  // keeps it.
  historyTable.clear();
  return true;
}

bool XBoardGUI::moveNow(const std::string&) {
  // Only stopping the search matters; the lock is released as soon as it is taken.
  auto lock = stopAndLock();
  return true;
}

bool XBoardGUI::newGame(const std::string&) {
  // A running search of the old game must not send a move into the new one.
  engine->abandon();
  // Taken after abandon, so the reset starts only once the abandoned search has let go.
  std::lock_guard lock(engine->searchLock);
  engine->history->clear();
  board->setFen(START_FEN);
  forceMode = false;
  // Drops any limit set by "sd".
  engine->maxDepth = DEFAULT_MAX_DEPTH;
  // Leaves "hint" silent until a new reply is known.
  expectedReply = NO_MOVE;
  return true;
}

bool XBoardGUI::undo(const std::string&) {
  auto lock = stopAndLock();
  // With an empty history there is nothing to take back.
  if (engine->history->count >= 1) engine->history->takeBack();
  return true;
}

bool XBoardGUI::remove(const std::string&) {
  auto lock = stopAndLock();
  GameHistory& history = *engine->history;
  // Takes back two plies only when more than one is recorded: a count of 3 leaves 1, while a count
  // of 1 stays unchanged.
  if (history.count > 1) {
    history.takeBack();
    history.takeBack();
  }
  return true;
}

bool XBoardGUI::exitAnalysis(const std::string&) {
  auto lock = stopAndLock();
  analyzing = false;
  // Leaving analysis grants pondering again and makes the game's controller current, the level or
  // "st" one.
  ponderOn = true;
  useController(*gameController);
  return true;
}

bool XBoardGUI::enterForceMode(const std::string&) {
  engine->abandon();
  std::lock_guard lock(engine->searchLock);
  // Set only after the abandoned search has released the lock.
  forceMode = true;
  return true;
}

bool XBoardGUI::hint(const std::string&) {
  // Read once, so the test and the printed move use the same value.
  Move reply = expectedReply;
  if (reply != NO_MOVE) writeLine("Hint: " + moveToText(reply));
  return true;
}

bool XBoardGUI::postOn(const std::string&) {
  post = true;
  return true;
}

bool XBoardGUI::postOff(const std::string&) {
  post = false;
  return true;
}

bool XBoardGUI::refuseVariant(const std::string& rest) {
  writeLine("Error (Variant not supported): " + rest);
  return true;
}

bool XBoardGUI::quit(const std::string&) {
  engine->abandon();
  engine->quit();
  // The only handler here that returns false; handleCommand passes it on to its caller.
  return false;
}
