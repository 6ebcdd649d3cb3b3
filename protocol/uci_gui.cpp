#include "protocol/uci_gui.h"

#include <algorithm>

#include "board/board.h"
#include "board/game_history.h"
#include "board/movegen.h"
#include "protocol/keyword_value.h"
#include "protocol/uci_lines.h"
#include "search/engine.h"
#include "search/history_table.h"

namespace {

// A fixed 64-ply game that "position debug" sets up for testing.
constexpr const char* DEBUG_GAME =
    "startpos moves e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 f1e1 b7b5 a4b3 d7d6 c2c3 e8g8 h2h3 c6a5 b3c2 "
    "c7c5 d2d4 d8c7 b1d2 c5d4 c3d4 a5c6 d2b3 a6a5 c1e3 a5a4 b3d2 c6b4 c2b1 c8b7 a2a3 b4c6 d4d5 c6a5 b1d3 b7a6 a1c1 "
    "c7b7 d1e2 a5c4 d2c4 b5c4 d3c4 f6e4 c4a6 a8a6 c1c7 b7c7 e2a6 c7c2 a6b7 e7d8 e1c1 c2e2 b7b4 f7f5 c1e1 e2a6 e1c1 "
    "a6e2";

// The moves of "position" start this far after the keyword "moves"; the FEN
// this far after "fen" (the keyword and one space).
constexpr size_t MOVES_OFFSET = 6;
constexpr size_t FEN_OFFSET = 4;

// No clock or increment beyond the unlimited controller's time is taken.
constexpr int64_t MAX_CLOCK_MS = UnlimitedTimeController::UNLIMITED_TIME;
// Depth limits of "go depth": a depth of 0 would end before the first
// iteration with no line; DEFAULT_MAX_DEPTH is the deepest the stack holds.
constexpr int64_t MIN_SEARCH_DEPTH = 1;

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The text from `start` to the end; empty when `start` lies beyond it.
std::string textFrom(const std::string& text, size_t start) { return start < text.size() ? text.substr(start) : ""; }

int64_t clampedClock(int64_t milliseconds) { return std::clamp<int64_t>(milliseconds, 0, MAX_CLOCK_MS); }

}  // namespace

UciGUI::UciGUI() {
  ponder = true;
  multiPV = 1;
  createEngine();
}

UciGUI::~UciGUI() {
  engine->stop();
  engine->quit();
}

void UciGUI::run() {
  useController(dynamicController);
  Protocol::run();
}

bool UciGUI::handleCommand(const std::string& line) {
  CommandParts command = splitCommand(line);
  const std::string& word = command.word;
  if (word == "uci") {
    handleUci();
  } else if (word == "isready") {
    writeLine("readyok");
  } else if (word == "setoption") {
    handleSetOption(command.rest);
  } else if (word == "position") {
    handlePosition(command.rest);
  } else if (word == "go") {
    handleGo(command.rest);
  } else if (word == "stop") {
    handleStop();
  } else if (word == "ponderhit") {
    handlePonderHit();
  } else if (word == "quit") {
    stopSearch();
    engine->quit();
    return false;
  }
  return true;
}

void UciGUI::handlePosition(const std::string& rest) {
  stopSearch();
  std::lock_guard lock(engine->searchLock);
  GameHistory& history = *engine->history;
  Board& board = *engine->rootBoard;
  auto startNewGame = [&] {
    history.clear();
    board.setFen(START_FEN);
  };
  std::string text = rest;
  if (contains(text, "startpos")) {
    startNewGame();
  } else if (!keywordValue(text, "fen").empty()) {
    startNewGame();
    bool placed = board.setFen(text.substr(text.find("fen") + FEN_OFFSET));
    historyTable.clear();
    if (!placed) {
      // The start position stays; moves meant for the refused FEN are not played.
      sendInfo("invalid fen");
      return;
    }
  } else if (contains(text, "debug")) {
    startNewGame();
    text = DEBUG_GAME;
  }
  size_t moves = text.find("moves");
  if (moves != std::string::npos) applyMoveList(history, textFrom(text, moves + MOVES_OFFSET));
}

bool UciGUI::chooseTimeControl(const std::string& rest) {
  if (contains(rest, "infinite") || contains(rest, "mate")) {
    useController(unlimitedController);
    engine->analysis = true;
    incrementMs = 0;
    return true;
  }
  if (contains(rest, "movetime")) {
    useController(fixedController);
    int64_t moveTime = numberValue(rest, "movetime");
    if (moveTime != NO_NUMBER) fixedController.setTime(clampedClock(moveTime));
    incrementMs = 0;
    return false;
  }
  useController(dynamicController);
  bool white = engine->rootBoard->sideToMove() == WHITE;
  int64_t clock = numberValue(rest, white ? "wtime" : "btime");
  int64_t increment = numberValue(rest, white ? "winc" : "binc");
  if (clock != NO_NUMBER) dynamicController.setTime(clampedClock(clock));
  incrementMs = increment == NO_NUMBER ? 0 : int32_t(clampedClock(increment));
  return false;
}

void UciGUI::handleGo(const std::string& rest) {
  // The fields set below are read by a running search, so it ends first.
  stopSearch();
  pendingBestMove = NO_MOVE;
  engine->analysis = false;
  holdUntilStop_ = chooseTimeControl(rest);
  int64_t movesToGo = numberValue(rest, "movestogo");
  movesToGoCount = movesToGo == NO_NUMBER ? 0 : std::max(saturatedToInt32(movesToGo), 0);
  int64_t depth = numberValue(rest, "depth");
  engine->maxDepth =
      depth == NO_NUMBER ? DEFAULT_MAX_DEPTH : int32_t(std::clamp<int64_t>(depth, MIN_SEARCH_DEPTH, DEFAULT_MAX_DEPTH));
  bool ponderSearch = contains(rest, "ponder");
  ponder = ponderSearch;
  if (countLegalMoves(*engine->rootBoard) == 0) {
    answerFinishedPosition(ponderSearch);
    return;
  }
  engine->command = ponderSearch ? COMMAND_PONDER : COMMAND_NORMAL;
  startEngine();
}

void UciGUI::answerFinishedPosition(bool ponderSearch) {
  if (holdUntilStop_) {
    finishedAnswer_ = AT_STOP;
  } else if (ponderSearch) {
    finishedAnswer_ = AT_STOP_OR_PONDERHIT;
  } else {
    writeLine(bestMoveLine(NO_MOVE, NO_MOVE));
  }
}

void UciGUI::handleStop() {
  // `ponder` is cleared before the command changes, so a ponder search that
  // ends now sends its move instead of keeping it for "ponderhit".
  ponder = false;
  engine->command = COMMAND_NORMAL;
  if (finishedAnswer_.exchange(NOT_DUE) != NOT_DUE) writeLine(bestMoveLine(NO_MOVE, NO_MOVE));
  stopSearch();
}

void UciGUI::handlePonderHit() {
  FinishedAnswer dueAtPonderHit = AT_STOP_OR_PONDERHIT;
  if (finishedAnswer_.compare_exchange_strong(dueAtPonderHit, NOT_DUE)) {
    ponder = false;
    writeLine(bestMoveLine(NO_MOVE, NO_MOVE));
    return;
  }
  Move pending = pendingBestMove.exchange(NO_MOVE);
  if (pending != NO_MOVE) {
    writeLine(bestMoveLine(pending, pendingReply_));
    return;
  }
  // The search goes on as the engine's own; the input loop does not wait for
  // it, so "stop" and "isready" are answered at once.
  ponder = false;
  engine->command = COMMAND_NORMAL;
}

void UciGUI::stopSearch() {
  engine->stop();
  releaseHeldBestMove();
}

void UciGUI::releaseHeldBestMove() {
  // An infinite search of a finished position is answered like a held one;
  // a ponder search abandoned by another command gets no answer.
  if (finishedAnswer_.exchange(NOT_DUE) == AT_STOP) writeLine(bestMoveLine(NO_MOVE, NO_MOVE));
  std::lock_guard lock(heldLock_);
  if (heldBestMove_.empty()) return;
  writeLine(heldSummary_);
  writeLine(heldBestMove_);
  heldSummary_.clear();
  heldBestMove_.clear();
}
