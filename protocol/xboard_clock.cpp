#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "board/text_fields.h"
#include "protocol/keyword_value.h"
#include "protocol/xboard_gui.h"
#include "search/engine.h"

namespace {

constexpr int64_t MS_PER_CENTISECOND = 10;
constexpr int64_t MS_PER_SECOND = 1000;
constexpr int64_t SECONDS_PER_MINUTE = 60;
constexpr size_t LEVEL_WORDS = 3;  // moves per control, base time, increment

// The base time of "level": minutes, or minutes and seconds joined by ':'.
int64_t baseSeconds(const std::string& text) {
  int64_t seconds = int64_t(leadingInt32(text)) * SECONDS_PER_MINUTE;
  size_t colon = text.find(':');
  if (colon != std::string::npos) seconds += leadingInt32(text.substr(colon + 1));
  return seconds;
}

}  // namespace

// The engine's clock in centiseconds. Only the clock policy takes it: after
// "st" the fixed time per move stays as it was.
bool XBoardGUI::setClock(const std::string& rest) {
  dynamicController.setTime(int64_t(leadingInt32(rest)) * MS_PER_CENTISECOND);
  return true;
}

// "level MPS BASE INC". A running search is not stopped: the controller's
// fields are atomic, and the clock policy becomes current for the next search.
bool XBoardGUI::setLevel(const std::string& rest) {
  std::vector<std::string> words = splitAtSpaces(rest);
  words.resize(std::max<size_t>(words.size(), LEVEL_WORDS));
  // A search holds searchLock; its root position is on the board only at its
  // start, so the ply it published then stands for the root.
  std::unique_lock idle(engine->searchLock, std::try_to_lock);
  int32_t rootPly = idle.owns_lock() ? board->ply : searchRootPly.load();
  int32_t moves = leadingInt32(words[0]);
  movesPerControl = moves;
  incrementMs = int32_t(int64_t(leadingInt32(words[2])) * MS_PER_SECOND);
  levelStartMove = rootPly / 2;
  dynamicController.setLevel(moves, baseSeconds(words[1]) * MS_PER_SECOND);
  gameController = &dynamicController;
  if (idle.owns_lock() && !analyzing) useController(dynamicController);
  return true;
}

bool XBoardGUI::setDepthLimit(const std::string& rest) {
  auto lock = stopAndLock();
  engine->maxDepth = leadingInt32(rest);
  return true;
}

bool XBoardGUI::setTimePerMove(const std::string& rest) {
  auto lock = stopAndLock();
  fixedController.setTime(int64_t(leadingInt32(rest)) * MS_PER_SECOND);
  gameController = &fixedController;
  if (!analyzing) useController(fixedController);
  return true;
}
