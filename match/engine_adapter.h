#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/types.h"
#include "match/engine_process.h"
#include "match/engine_settings.h"
#include "match/time_control.h"

// The game as the engine to move needs it.
struct MoveRequest {
  const std::string& startFen;
  const std::vector<Move>& moves;            // every move from the start, opening moves included
  const std::vector<std::string>& sanMoves;  // the same moves in SAN
  int colour;                                // the side to move, which this engine plays
  TimeControl control;
  int64_t ownTimeMs;       // clock time left (CLOCK only)
  int64_t opponentTimeMs;  // likewise
  int64_t giveUpMs;        // when the referee stops waiting
};

// What the engine answered to a move request.
struct EngineReply {
  enum class Kind {
    MOVE,  // `text` is the move as the engine wrote it
    RESIGN,
    CLAIM,     // `text` is the claimed result line ("1/2-1/2 {Draw by repetition}")
    REJECTED,  // the engine called the last move sent to it illegal; `text` is its line
    ENDED,     // the engine's output ended; `text` says how the process ended
    NO_REPLY,  // nothing within the give-up time
  };
  Kind kind = Kind::NO_REPLY;
  std::string text;
  int64_t elapsedMs = 0;
  bool hasScore = false;
  int32_t score = 0;  // centipawns from the engine's side's view; mates beyond every threshold
};

// One engine of a match, driven through its protocol. An adapter whose
// engine crashed, stalled or failed a handshake is no longer healthy and is
// replaced by a fresh process before its next game.
class EngineAdapter {
 public:
  explicit EngineAdapter(const EngineSettings& settings);
  virtual ~EngineAdapter();
  EngineAdapter(const EngineAdapter&) = delete;
  EngineAdapter& operator=(const EngineAdapter&) = delete;

  // Starts the process and completes the protocol handshake.
  bool start(std::string& error);
  // Prepares a new game from `startFen`, with the limits sent up front, and
  // waits until the engine has caught up; false (with the reason) if it
  // cannot take the game.
  virtual bool newGame(const std::string& startFen, const TimeControl& control, std::string& error) = 0;
  // Sends the moves the engine has not seen and asks for its move.
  virtual EngineReply requestMove(const MoveRequest& request) = 0;
  // Tells the engine that the game is over.
  virtual void gameOver(const std::string& resultText, const std::string& reason) = 0;

  const std::string& name() const { return name_; }
  bool healthy() const { return healthy_; }

 protected:
  // What a line handler asks of the reading loop.
  enum class LineUse { IGNORED, DONE };
  using LineHandler = std::function<LineUse(const std::string& line)>;

  virtual bool handshake(std::string& error) = 0;
  // Sends one option in the protocol's form.
  virtual void sendOption(const std::string& name, const std::string& value) = 0;
  // Sends the engine's options (after the handshake).
  void sendOptions();
  // Sends the cycled options with their values for the next game.
  void sendCycledOptions();
  bool send(const std::string& line);
  enum class Wait { DONE, TIMEOUT, ENDED };
  // Reads lines and hands each to `handler` until it answers DONE, the
  // output ends or `timeoutMs` passes (with the reason in `error`). Ended
  // output always leaves the adapter unhealthy, a timeout only when
  // `timeoutIsFault`.
  Wait readUntil(int64_t timeoutMs, const LineHandler& handler, const std::string& waitingFor, std::string& error,
                 bool timeoutIsFault = true);
  // Reads the reply to a move request: `handler` fills `reply` and answers
  // DONE when the reply is complete.
  EngineReply awaitReply(MatchClock::time_point sent, int64_t giveUpMs,
                         const std::function<LineUse(const std::string&, EngineReply&)>& handler);
  void setReportedName(const std::string& reported);

  EngineSettings settings_;

 private:
  void markEnded(std::string& error);

  EngineProcess process_;
  std::string name_;
  bool healthy_ = true;
  int gamesStarted_ = 0;  // games this process was prepared for
};

// The clock value shown to an engine: never below one millisecond, so that
// an engine whose time ran out inside the margin still gets a usable number.
int64_t shownTimeMs(int64_t remainingMs);

// The first word of a line and the rest after the spaces that follow it.
void splitCommandWord(const std::string& line, std::string& word, std::string& rest);
