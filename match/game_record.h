#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/types.h"

enum class GameOutcome { WHITE_WINS, BLACK_WINS, DRAW, UNFINISHED };

// How a game ended. Every kind from TIME_FORFEIT on is a fault of the engine
// that lost; the others are ends by the rules or by adjudication.
enum class Termination {
  RULES,  // mate, stalemate, a draw by rule, or a claim the referee confirmed
  RESIGNATION,
  ADJUDICATION,
  TIME_FORFEIT,
  ILLEGAL_MOVE,
  FALSE_CLAIM,    // a claimed result the position does not support
  REJECTED_MOVE,  // the engine called the opponent's legal move illegal
  CRASH,          // the engine's output ended (exit or signal)
  STALL,          // no reply within the limit, the margin and the grace period
  START_FAILURE,  // no answer to the start-up or new-game handshake
};

constexpr bool isFault(Termination termination) { return termination >= Termination::TIME_FORFEIT; }

// One move of the game: the move, its SAN, and for an engine's move how long
// it took and the engine's last reported score from its own side's view.
struct PlayedMove {
  Move move = NO_MOVE;
  std::string san;
  int64_t timeMs = 0;
  bool hasScore = false;
  int32_t score = 0;
  bool fromOpening = false;
};

// Everything known about a finished game: enough for the PGN and the score.
struct PlayedGame {
  int number = 0;   // 1-based, in the order games are scheduled
  int opening = 0;  // 0-based index into the openings
  std::string whiteName, blackName;
  int whiteEngine = 0;  // index of the white engine in the match (0 or 1)
  std::string startFen;
  std::vector<PlayedMove> moves;
  GameOutcome outcome = GameOutcome::UNFINISHED;
  Termination termination = Termination::RULES;
  std::string reason;     // one sentence shown in the PGN and on the console
  int faultyColour = -1;  // WHITE or BLACK for faults, -1 otherwise
  std::string date;       // "YYYY.MM.DD"
};

const char* outcomeText(GameOutcome outcome);
// The PGN Termination tag value for a kind of end.
const char* terminationTag(Termination termination);
// A short name of a fault kind for the summary: "time forfeit", "crash", ...
const char* faultName(Termination termination);
