/*
 * Speaks UCI for the match: builds position and go commands, reads info scores and bestmove lines,
 * and carries pondering across requests. startPondering sets pondering_, ponderedPlies_ and
 * expectedReply_. From these, requestMove tells whether the opponent played the predicted move: a
 * hit sends ponderhit, while a miss stops the ponder search first and drops its move. gameOver
 * stops a search that is still pondering.
 */
#include "match/uci_adapter.h"

#include <sstream>

#include "board/board.h"
#include "board/move_text.h"

namespace {

// Start-up may load networks and size tables; a new game may clear them.
constexpr int64_t START_TIMEOUT_MS = 20000;
constexpr int64_t READY_TIMEOUT_MS = 20000;
constexpr const char* ID_NAME = "name ";
// A ponder search told to stop answers at once; no answer by then is a stall.
constexpr int64_t STOP_TIMEOUT_MS = 5000;

}  // namespace

bool readUciScore(const std::string& infoLine, int32_t& score) {
  std::istringstream words(infoLine);
  std::string word;
  while (words >> word) {
    // Words are scanned until "score"; a kind and a number must follow it, and any kind other than
    // cp or mate makes the line count as scoreless.
    if (word != "score") continue;
    std::string kind;
    long long value;
    if (!(words >> kind >> value)) return false;
    if (kind == "cp") {
      score = int32_t(value);
      return true;
    }
    if (kind != "mate") return false;
    // Mate in n moves is 2n - 1 plies; being mated in n moves is 2n plies.
    score = value > 0 ? int32_t(MATE_SCORE - (2 * value - 1)) : int32_t(-(MATE_SCORE + 2 * value));
    return true;
  }
  return false;
}

std::string uciPositionCommand(const std::string& startFen, const std::vector<Move>& moves) {
  // Only text equal to START_FEN goes as startpos; any other FEN text goes as fen, even one
  // describing the same position.
  std::string command = startFen == START_FEN ? "position startpos" : "position fen " + startFen;
  if (!moves.empty()) command += " moves";
  for (Move move : moves) command.append(" ").append(moveToText(move));
  return command;
}

std::string uciGoCommand(const MoveRequest& request) {
  const TimeControl& control = request.control;
  switch (control.kind) {
    case TimeControl::Kind::DEPTH: return "go depth " + std::to_string(control.depth);
    case TimeControl::Kind::MOVE_TIME: return "go movetime " + std::to_string(control.moveTimeMs);
    case TimeControl::Kind::CLOCK: break;
  }
  // The side to move's own time goes to wtime or btime by its colour; both increments come from
  // the same control.
  int64_t white = request.colour == WHITE ? request.ownTimeMs : request.opponentTimeMs;
  int64_t black = request.colour == WHITE ? request.opponentTimeMs : request.ownTimeMs;
  std::string increment = std::to_string(control.incrementMs);
  return "go wtime " + std::to_string(shownTimeMs(white)) + " btime " + std::to_string(shownTimeMs(black)) + " winc " +
         increment + " binc " + increment;
}

void readBestMove(const std::string& rest, std::string& move, std::string& ponderMove) {
  std::istringstream words(rest);
  std::string word;
  move.clear();
  ponderMove.clear();
  words >> move;
  // A "ponder" word with no move after it leaves ponderMove empty, so no pondering starts.
  if (words >> word && word == "ponder") words >> ponderMove;
}

bool UciAdapter::handshake(std::string& error) {
  if (!send("uci")) return false;
  auto idOrOk = [this](const std::string& line) {
    std::string word, rest;
    splitCommandWord(line, word, rest);
    // rfind at position 0 tests the prefix: "id name X" reports X, and other id lines are ignored.
    if (word == "id" && rest.rfind(ID_NAME, 0) == 0) setReportedName(rest.substr(std::string(ID_NAME).size()));
    return word == "uciok" ? LineUse::DONE : LineUse::IGNORED;
  };
  // Options are sent only after uciok, and readiness is confirmed before the handshake counts as
  // done.
  if (readUntil(START_TIMEOUT_MS, idOrOk, "uciok", error) != Wait::DONE) return false;
  sendOptions();
  return waitReady(error);
}

void UciAdapter::sendOption(const std::string& name, const std::string& value) {
  send("setoption name " + name + (value.empty() ? "" : " value " + value));
}

bool UciAdapter::waitReady(std::string& error) {
  send("isready");
  auto ready = [](const std::string& line) { return line == "readyok" ? LineUse::DONE : LineUse::IGNORED; };
  return readUntil(READY_TIMEOUT_MS, ready, "readyok", error) == Wait::DONE;
}

bool UciAdapter::newGame(const std::string&, const TimeControl&, std::string& error) {
  // The options go before ucinewgame, and the readiness wait after it covers all of them.
  sendCycledOptions();
  send("ucinewgame");
  return waitReady(error);
}

EngineReply UciAdapter::awaitBestMove(MatchClock::time_point sent, int64_t giveUpMs, std::string& ponderMove) {
  return awaitReply(sent, giveUpMs, [&ponderMove](const std::string& line, EngineReply& reply) {
    std::string word, rest;
    splitCommandWord(line, word, rest);
    if (word == "info") {
      int32_t score;
      // Each scored info line overwrites the one before, so the reply keeps the score of the last
      // info line before bestmove.
      if (readUciScore(rest, score)) {
        reply.hasScore = true;
        reply.score = score;
      }
      return LineUse::IGNORED;
    }
    if (word != "bestmove") return LineUse::IGNORED;
    reply.kind = EngineReply::Kind::MOVE;
    readBestMove(rest, reply.text, ponderMove);
    return LineUse::DONE;
  });
}

EngineReply UciAdapter::requestMove(const MoveRequest& request) {
  // A hit needs the game to have exactly the pondered length and its last move to spell the same
  // as the ponder move the engine wrote.
  bool ponderHit =
      pondering_ && request.moves.size() == ponderedPlies_ && moveToText(request.moves.back()) == expectedReply_;
  if (pondering_ && !ponderHit) {
    EngineReply stopped = stopPondering();
    // A stop that gets no bestmove in time is returned as the reply, so the caller sees the stall;
    // the stopped search's move is never used.
    if (stopped.kind != EngineReply::Kind::MOVE) return stopped;
  }
  pondering_ = false;
  if (ponderHit) {
    send("ponderhit");
  } else {
    send(uciPositionCommand(request.startFen, request.moves));
    send(uciGoCommand(request));
  }
  auto sent = MatchClock::now();
  if (settings_.readyDuringSearch) send("isready");
  std::string ponderMove;
  EngineReply reply = awaitBestMove(sent, request.giveUpMs, ponderMove);
  if (settings_.ponder && reply.kind == EngineReply::Kind::MOVE && !ponderMove.empty()) {
    startPondering(request, reply, ponderMove);
  }
  return reply;
}

void UciAdapter::startPondering(const MoveRequest& request, const EngineReply& reply, const std::string& ponderMove) {
  std::string position = uciPositionCommand(request.startFen, request.moves);
  // With no earlier moves the position command lacks " moves", so it is added before the engine's
  // move and the ponder move are appended.
  if (request.moves.empty()) position += " moves";
  send(position + " " + reply.text + " " + ponderMove);
  // The clocks as they stand after the engine's move: its own time less
  // what the move took, plus the increment.
  int64_t ownTimeMs = request.ownTimeMs - reply.elapsedMs + request.control.incrementMs;
  MoveRequest pondered{request.startFen, request.moves, request.sanMoves,       request.colour,
                       request.control,  ownTimeMs,     request.opponentTimeMs, request.giveUpMs};
  // "go ..." becomes "go ponder ...".
  send("go ponder" + uciGoCommand(pondered).substr(std::string("go").size()));
  if (settings_.readyDuringSearch) send("isready");
  pondering_ = true;
  // Two plies ahead: the engine's own move and the predicted reply.
  ponderedPlies_ = request.moves.size() + 2;
  expectedReply_ = ponderMove;
}

EngineReply UciAdapter::stopPondering() {
  pondering_ = false;
  send("stop");
  std::string ignored;
  return awaitBestMove(MatchClock::now(), STOP_TIMEOUT_MS, ignored);
}

void UciAdapter::gameOver(const std::string&, const std::string&) {
  // The stop's reply is not used, since the game is already over.
  if (pondering_) stopPondering();
}
