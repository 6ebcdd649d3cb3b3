/*
 * Maps game outcomes and kinds of end to the fixed strings used in PGN tags and in the match
 * summary.
 */
#include "match/game_record.h"

const char* outcomeText(GameOutcome outcome) {
  switch (outcome) {
    case GameOutcome::WHITE_WINS: return "1-0";
    case GameOutcome::BLACK_WINS: return "0-1";
    case GameOutcome::DRAW: return "1/2-1/2";
    case GameOutcome::UNFINISHED: return "*";
  }
  // Reached only for a value outside the enum; every named outcome returns inside the switch.
  return "*";
}

const char* terminationTag(Termination termination) {
  switch (termination) {
    case Termination::RULES:
    // Resignation and ends by rule share "normal", the three protocol faults share "rules
    // infraction", and the three process faults share "abandoned".
    case Termination::RESIGNATION: return "normal";
    case Termination::ADJUDICATION: return "adjudication";
    case Termination::TIME_FORFEIT: return "time forfeit";
    case Termination::ILLEGAL_MOVE:
    case Termination::FALSE_CLAIM:
    case Termination::REJECTED_MOVE: return "rules infraction";
    case Termination::CRASH:
    case Termination::STALL:
    case Termination::START_FAILURE: return "abandoned";
  }
  return "unterminated";
}

const char* faultName(Termination termination) {
  switch (termination) {
    case Termination::TIME_FORFEIT: return "time forfeit";
    case Termination::ILLEGAL_MOVE: return "illegal move";
    case Termination::FALSE_CLAIM: return "false claim";
    case Termination::REJECTED_MOVE: return "rejected move";
    case Termination::CRASH: return "crash";
    case Termination::STALL: return "stall";
    case Termination::START_FAILURE: return "start failure";
    // Every non-fault kind gives "none", in line with isFault, which counts each kind from
    // TIME_FORFEIT on.
    default: return "none";
  }
}
