/*
 * Plays one refereed game between two adapters and turns every way it can end into a PlayedGame.
 * playGame sets up the Referee from the opening, replays the opening moves and starts each
 * engine's game. It then loops: the referee's verdict and the adjudicator are checked before each
 * request, the engine to move gets a MoveRequest built from the clock, and applyReply either plays
 * its move or ends the game as a loss for that colour. GameInProgress keeps the referee, the move
 * lists handed to engines and the record in step. Healthy engines are told the result at the end.
 */
#include "match/game_play.h"

#include <ctime>

#include "board/move_text.h"
#include "match/referee.h"

namespace {

// Any value other than WHITE names Black.
const char* colourName(int colour) { return colour == WHITE ? "White" : "Black"; }

std::string todayText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  // The year.month.day form of the record's date field.
  std::strftime(text, sizeof text, "%Y.%m.%d", &local);
  return text;
}

// The game is lost by `colour`: by resignation or by a fault of its engine.
void endWithLoss(PlayedGame& record, int colour, Termination termination, const std::string& reason) {
  record.outcome = colour == WHITE ? GameOutcome::BLACK_WINS : GameOutcome::WHITE_WINS;
  record.termination = termination;
  // Within this file resignation is the only non-fault kind passed here, and it leaves
  // faultyColour at -1.
  record.faultyColour = isFault(termination) ? colour : -1;
  // The reason reads, for example, "Black resigns".
  record.reason = std::string(colourName(colour)) + " " + reason;
}

// The game in progress: the referee's position and the moves in both forms.
struct GameInProgress {
  Referee referee;
  std::vector<Move> moves;
  std::vector<std::string> sanMoves;
  PlayedGame record;

  // SAN is computed before referee.play, while the board still shows the position the move is made
  // from.
  void play(PlayedMove played) {
    played.san = moveToSan(referee.board(), played.move);
    moves.push_back(played.move);
    sanMoves.push_back(played.san);
    record.moves.push_back(played);
    referee.play(played.move);
  }
};

// Losing on time is a draw when the opponent has nothing left but the king.
void endOnTime(GameInProgress& game, int colour, const std::string& reason) {
  endWithLoss(game.record, colour, Termination::TIME_FORFEIT, reason);
  // Only outcome and reason change: termination stays TIME_FORFEIT and faultyColour still names
  // the flagged side.
  if (game.referee.board().pieceCount[colour ^ 1] == 1) {
    game.record.outcome = GameOutcome::DRAW;
    game.record.reason += ", but " + std::string(colourName(colour ^ 1)) + " has a bare king";
  }
}

// Applies one reply of the engine playing `colour`; false when the game ends.
bool applyReply(GameInProgress& game, int colour, const EngineReply& reply, int64_t allowedMs) {
  PlayedGame& record = game.record;
  switch (reply.kind) {
    case EngineReply::Kind::ENDED:
      endWithLoss(record, colour, Termination::CRASH, "crashes: " + reply.text);
      return false;
    case EngineReply::Kind::NO_REPLY:
      endWithLoss(record, colour, Termination::STALL,
                  "stalls: no reply within " + std::to_string(reply.elapsedMs) + " ms");
      return false;
    case EngineReply::Kind::RESIGN: endWithLoss(record, colour, Termination::RESIGNATION, "resigns"); return false;
    case EngineReply::Kind::CLAIM:
      endWithLoss(record, colour, Termination::FALSE_CLAIM, "makes a false claim: " + reply.text);
      return false;
    case EngineReply::Kind::REJECTED:
      endWithLoss(record, colour, Termination::REJECTED_MOVE,
                  "rejects the legal move " + (game.sanMoves.empty() ? "" : game.sanMoves.back()) + ": " + reply.text);
      return false;
    case EngineReply::Kind::MOVE: break;
  }
  // A negative allowance skips the time check. The check comes before move parsing, so an illegal
  // move sent too late counts as a loss on time.
  if (allowedMs >= 0 && reply.elapsedMs > allowedMs) {
    endOnTime(
        game, colour,
        "loses on time: " + std::to_string(reply.elapsedMs) + " ms used, " + std::to_string(allowedMs) + " ms allowed");
    return false;
  }
  Move move;
  // The text is read against the referee's current position; text that is not a legal move there
  // loses the game.
  if (!game.referee.readMove(reply.text, move)) {
    endWithLoss(record, colour, Termination::ILLEGAL_MOVE, "makes an illegal move: " + reply.text);
    return false;
  }
  PlayedMove played;
  played.move = move;
  played.timeMs = reply.elapsedMs;
  played.hasScore = reply.hasScore;
  played.score = reply.score;
  // Time and score are recorded only for engine moves; opening moves keep the defaults.
  game.play(played);
  return true;
}

void endByVerdict(PlayedGame& record, Verdict verdict) {
  // Outcome and reason both come from the referee's verdict, and faultyColour stays -1.
  record.outcome = verdictOutcome(verdict);
  record.termination = Termination::RULES;
  record.reason = verdictReason(verdict);
}

}  // namespace

// The names and engine indexes are left empty for the caller, and the record holds no moves.
PlayedGame unplayedGame(const Opening& opening, int faultyColour, const std::string& reason) {
  PlayedGame record;
  record.startFen = opening.fen;
  record.date = todayText();
  endWithLoss(record, faultyColour, Termination::START_FAILURE, "cannot start: " + reason);
  return record;
}

PlayedGame playGame(EngineAdapter& white, EngineAdapter& black, const Opening& opening, const GameRules& rules) {
  GameInProgress game;
  PlayedGame& record = game.record;
  record.whiteName = white.name();
  record.blackName = black.name();
  record.startFen = opening.fen;
  record.date = todayText();
  game.referee.setUp(opening.fen);
  // Opening moves take the same path as engine moves, so the referee's position, the SAN list and
  // the record all start with them, marked fromOpening.
  for (Move move : opening.moves) {
    PlayedMove played;
    played.move = move;
    played.fromOpening = true;
    game.play(played);
  }

  EngineAdapter* players[2] = {&white, &black};
  for (int colour : {WHITE, BLACK}) {
    std::string error;
    // White is started before Black. If White fails, Black is never asked, and the game ends as
    // White's loss.
    if (!players[colour]->newGame(opening.fen, rules.control, error)) {
      endWithLoss(record, colour, Termination::START_FAILURE, "cannot start the game: " + error);
      return record;
    }
  }

  // Clock and adjudicator are created only after both engines have accepted the game.
  GameClock clock(rules.control);
  MatchAdjudicator adjudicator(rules.adjudication);
  for (;;) {
    // The rules are checked before adjudication, so a mate or a draw by rule on the last move
    // takes precedence.
    Verdict verdict = game.referee.verdict();
    if (verdict != Verdict::ONGOING) {
      endByVerdict(record, verdict);
      break;
    }
    if (adjudicator.decision() != GameOutcome::UNFINISHED) {
      record.outcome = adjudicator.decision();
      record.termination = Termination::ADJUDICATION;
      record.reason = adjudicator.reason();
      break;
    }
    // The side to move comes from the board, so an opening that leaves Black to move gives Black
    // the first request.
    int colour = game.referee.board().sideToMove();
    MoveRequest request{opening.fen,
                        game.moves,
                        game.sanMoves,
                        colour,
                        rules.control,
                        clock.remainingMs(colour),
                        clock.remainingMs(colour ^ 1),
                        clock.giveUpMs(colour, rules.timing)};
    EngineReply reply = players[colour]->requestMove(request);
    // The allowance and the give-up time are both taken from the clock before charging; a reply
    // that ends the game is not charged.
    if (!applyReply(game, colour, reply, clock.allowedMs(colour, rules.timing))) break;
    clock.charge(colour, reply.elapsedMs);
    // Scores arrive from the mover's view and are stored from White's view: Black reporting +50 is
    // recorded as -50.
    adjudicator.record(game.referee.plies(), reply.hasScore, colour == WHITE ? reply.score : -reply.score);
  }
  // A crashed or stalled engine has already cleared healthy_ and is not sent the result.
  for (EngineAdapter* player : players)
    if (player->healthy()) player->gameOver(outcomeText(record.outcome), record.reason);
  return record;
}
