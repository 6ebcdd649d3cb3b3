#include <iterator>
#include <mutex>
#include <string>

#include "book/learning.h"
#include "config/params.h"
#include "protocol/xboard_gui.h"
#include "search/engine.h"

namespace {

constexpr int32_t NO_LEARNING = 0;

struct Announcement {
  const char* line;
  int32_t learnCode;
};

// By ResultReason; a resignation is not learned (the GUI's "result" is).
constexpr Announcement ANNOUNCEMENTS[] = {
    {nullptr, NO_LEARNING},
    {"1/2-1/2 {Draw by repetition}", LEARN_DRAW},
    {"1/2-1/2 {Draw by 50-moves-rule}", LEARN_DRAW},
    {"1/2-1/2 {Not enough material}", LEARN_DRAW},
    {"1/2-1/2 {Stalemate}", LEARN_DRAW},
    {"0-1 {Black mates}", LEARN_BLACK_WON},
    {"1-0 {White mates}", LEARN_WHITE_WON},
    {"resign", NO_LEARNING},
};

// The learning code of the "result" command's text.
int32_t resultCode(const std::string& text) {
  bool blackWon = text.find("0-1") != std::string::npos;
  bool draw = text.find("1/2-1/2") != std::string::npos;
  if (blackWon) return draw ? LEARN_DRAW : LEARN_BLACK_WON;
  if (draw) return LEARN_DRAW;
  return text.find("1-0") != std::string::npos ? LEARN_WHITE_WON : NO_LEARNING;
}

}  // namespace

bool XBoardGUI::announceResult(int32_t reason) {
  if (reason < RESULT_REPETITION || reason >= int32_t(std::size(ANNOUNCEMENTS))) return true;
  // A ponder search stands on the expected reply, which is not yet on the
  // GUI's board, and an analysis is no game: neither ends the game.
  if (analyzing || engine->command == COMMAND_PONDER) return false;
  const Announcement& announcement = ANNOUNCEMENTS[reason];
  writeLine(announcement.line);
  learnGame(announcement.learnCode);
  return true;
}

void XBoardGUI::learnGame(int32_t code) {
  if (code == NO_LEARNING || !params::learn_book || engine->history->truncated || !limits.fileCommands) return;
  learnFromGame(*engine->books, *engine->history, code);
}

// The GUI reports the end of the game. A running search ends without a move;
// the game is learned unless the engine's own announcement learned it already.
bool XBoardGUI::result(const std::string& rest) {
  engine->abandon();
  std::lock_guard lock(engine->searchLock);
  learnGame(resultCode(rest));
  return true;
}
