#pragma once

#include <cstdint>
#include <string>

#include "match/engine_adapter.h"

// Drives a UCI engine: "uci"/"uciok", "setoption", "isready"/"readyok",
// "ucinewgame", then per move "position ... moves ..." and "go" with the
// limit, answered by "bestmove". Scores come from its "info" lines. With
// pondering, a best move with a ponder move is followed by "go ponder" on
// the position after it; the next request sends "ponderhit" when the
// opponent played the expected reply, and otherwise "stop" (whose best move
// is dropped) before the usual "position" and "go".
class UciAdapter : public EngineAdapter {
 public:
  using EngineAdapter::EngineAdapter;

  bool newGame(const std::string& startFen, const TimeControl& control, std::string& error) override;
  EngineReply requestMove(const MoveRequest& request) override;
  void gameOver(const std::string&, const std::string&) override;

 protected:
  bool handshake(std::string& error) override;
  void sendOption(const std::string& name, const std::string& value) override;

 private:
  bool waitReady(std::string& error);
  // Reads the "bestmove" answer to a search: the move in the reply, its
  // ponder move (if any) in `ponderMove`.
  EngineReply awaitBestMove(MatchClock::time_point sent, int64_t giveUpMs, std::string& ponderMove);
  // Starts "go ponder" on the expected reply after the engine's own move.
  void startPondering(const MoveRequest& request, const EngineReply& reply, const std::string& ponderMove);
  // Ends a ponder search that missed: "stop", then its unused best move.
  // The reply tells whether the engine answered.
  EngineReply stopPondering();

  // Set while the engine ponders: the game's length once the expected reply
  // is played, and that reply as the engine wrote it.
  bool pondering_ = false;
  size_t ponderedPlies_ = 0;
  std::string expectedReply_;
};

// The score of an "info" line ("score cp 35", "score mate -3") in
// centipawns; mates map beyond every centipawn score. False without a score.
bool readUciScore(const std::string& infoLine, int32_t& score);
// The "position" command for a game: startpos or fen, then the moves.
std::string uciPositionCommand(const std::string& startFen, const std::vector<Move>& moves);
// The "go" command for the limit and the clocks of the side to move.
std::string uciGoCommand(const MoveRequest& request);
// The words of a "bestmove" line's rest: the move and the ponder move
// (empty when there is none).
void readBestMove(const std::string& rest, std::string& move, std::string& ponderMove);
