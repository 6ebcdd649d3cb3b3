#pragma once

#include <cstdint>
#include <string>

#include "match/engine_adapter.h"

// Drives a UCI engine: "uci"/"uciok", "setoption", "isready"/"readyok",
// "ucinewgame", then per move "position ... moves ..." and "go" with the
// limit, answered by "bestmove". Scores come from its "info" lines.
class UciAdapter : public EngineAdapter {
 public:
  using EngineAdapter::EngineAdapter;

  bool newGame(const std::string& startFen, const TimeControl& control, std::string& error) override;
  EngineReply requestMove(const MoveRequest& request) override;
  void gameOver(const std::string&, const std::string&) override {}

 protected:
  bool handshake(std::string& error) override;

 private:
  bool waitReady(std::string& error);
};

// The score of an "info" line ("score cp 35", "score mate -3") in
// centipawns; mates map beyond every centipawn score. False without a score.
bool readUciScore(const std::string& infoLine, int32_t& score);
// The "position" command for a game: startpos or fen, then the moves.
std::string uciPositionCommand(const std::string& startFen, const std::vector<Move>& moves);
// The "go" command for the limit and the clocks of the side to move.
std::string uciGoCommand(const MoveRequest& request);
