#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "match/engine_adapter.h"

// Drives an XBoard (CECP) engine. Start: "xboard", "protover 2", then the
// "feature" lines until done=1; an engine that never sends done=1 (a
// version-1 engine, or one whose single feature line is complete) is taken
// as ready after a short wait. Every game: "new", "force", the cycled
// options, "easy", "post",
// "setboard" when the game does not start from the initial position, the
// limit ("level", "st" or "sd"), and a "ping" to catch up with it. The
// engine stays in force mode except while it thinks: every move request
// sends "force" if needed, the moves it has not seen, "time"/"otim" under
// a clock, and "go"; it answers "move X", "resign" or a result claim. With
// pondering the engine gets "hard" instead of "easy" and stays in play mode
// after its move, so that it ponders; the opponent's reply then follows the
// clocks without "force" or "go".
class XBoardAdapter : public EngineAdapter {
 public:
  using EngineAdapter::EngineAdapter;

  bool newGame(const std::string& startFen, const TimeControl& control, std::string& error) override;
  EngineReply requestMove(const MoveRequest& request) override;
  void gameOver(const std::string& resultText, const std::string& reason) override;

 protected:
  bool handshake(std::string& error) override;
  void sendOption(const std::string& name, const std::string& value) override;

 private:
  void readFeatures(const std::string& rest);
  bool synchronise(std::string& error);
  void sendMove(const MoveRequest& request, size_t index);

  bool setboard_ = false;
  bool usermove_ = false;
  bool san_ = false;
  bool ping_ = false;
  // done=0 asks the interface to wait for done=1 however long start-up takes.
  enum class Features { UNANNOUNCED, MORE_TO_COME, DONE };
  Features features_ = Features::UNANNOUNCED;
  bool forceMode_ = true;
  size_t knownMoves_ = 0;  // game moves the engine has on its board
  int pings_ = 0;
};

// The name=value pairs of a "feature" line's rest; values may be quoted.
std::vector<std::pair<std::string, std::string>> parseFeatures(const std::string& rest);
// The score of a thinking line "ply score time nodes pv..."; false for any
// other line.
bool readThinkingScore(const std::string& line, int32_t& score);
// The "level", "st" or "sd" commands that announce a limit.
std::vector<std::string> xboardLimitCommands(const TimeControl& control);
