#pragma once

#include "match/adjudication.h"
#include "match/engine_adapter.h"
#include "match/game_record.h"
#include "match/openings.h"
#include "match/time_control.h"

// The rules every game of a match is played under.
struct GameRules {
  TimeControl control;
  ReplyTiming timing;
  AdjudicationRules adjudication;
};

// Plays one game from the opening between two started engines and referees
// it: the referee ends it by the rules of chess, by adjudication, or by the
// fault of an engine (time forfeit, illegal move, false claim, rejected
// move, crash, stall, failed new-game handshake). The record's number,
// opening and engine indexes are left for the caller.
PlayedGame playGame(EngineAdapter& white, EngineAdapter& black, const Opening& opening, const GameRules& rules);

// The record of a game that could not start because the engine playing
// `faultyColour` failed to start; it loses.
PlayedGame unplayedGame(const Opening& opening, int faultyColour, const std::string& reason);
