// A scripted UCI engine for the match runner's tests. It plays the first
// legal move of every position, reporting a fixed score, until it has made
// `after` moves in the game; then it shows its fault on every later request:
//   mode=first    no fault: always the first legal move
//   mode=illegal  a move of its own piece to a square it cannot reach
//   mode=stall    never answers "go"
//   mode=crash    exits with status 3 on "go"
//   mode=slow     waits `sleep` ms, then plays the first legal move
// Arguments: mode=M after=N score=CP sleep=MS (defaults first, 0, 0, 0).
// It names a ponder move with every best move: the first legal reply with
// predict=first (the default), the last with predict=last. "go ponder"
// is answered only after "ponderhit" or "stop". With log=FILE every command
// it reads is appended to FILE.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "board/board.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/text_fields.h"

namespace {

constexpr int CRASH_STATUS = 3;

struct Script {
  std::string mode = "first";
  int after = 0;
  int score = 0;
  int sleepMs = 0;
  bool predictLast = false;
  std::string logPath;
};

Script readScript(int argc, char** argv) {
  Script script;
  for (int i = 1; i < argc; i++) {
    std::string argument = argv[i];
    size_t equals = argument.find('=');
    std::string key = argument.substr(0, equals), value = argument.substr(equals + 1);
    if (key == "mode") script.mode = value;
    if (key == "after") script.after = std::atoi(value.c_str());
    if (key == "score") script.score = std::atoi(value.c_str());
    if (key == "sleep") script.sleepMs = std::atoi(value.c_str());
    if (key == "predict") script.predictLast = value == "last";
    if (key == "log") script.logPath = value;
  }
  return script;
}

// "position startpos moves ..." or "position fen F moves ...".
void setPosition(const std::string& rest, Board& board) {
  const std::string fenWord = "fen ", movesWord = " moves ";
  size_t movesAt = rest.find(movesWord);
  std::string start = rest.substr(0, movesAt);
  board.setFen(start.rfind(fenWord, 0) == 0 ? start.substr(fenWord.size()) : START_FEN);
  if (movesAt == std::string::npos) return;
  for (const std::string& text : splitAtSpaces(rest.substr(movesAt + movesWord.size()))) {
    Move move;
    if (parseCoordinateMove(text, move)) makeMove(board, board.squares[moveFrom(move)], move);
  }
}

Move firstLegalMove(const Board& board, bool last = false) {
  MoveList list;
  list.count = 0;
  generateMoves(board, list);
  if (!list.count) return NO_MOVE;
  return last ? list.moves[list.count - 1] : list.moves[0];
}

// "bestmove M ponder R" with the reply the script predicts, if there is one.
std::string bestMoveLine(const Board& board, Move move, bool predictLast) {
  std::string line = "bestmove " + moveToText(move);
  Board after = board;
  if (move == NO_MOVE || !isLegalMove(board, move)) return line;
  makeMove(after, after.squares[moveFrom(move)], move);
  Move reply = firstLegalMove(after, predictLast);
  return reply == NO_MOVE ? line : line + " ponder " + moveToText(reply);
}

// A move of a piece of the side to move onto a square it cannot reach.
Move illegalMove(const Board& board) {
  for (Square from = 0; from < 64; from++) {
    int piece = board.squares[from];
    if (piece == EMPTY || colourOf(piece) != board.sideToMove()) continue;
    for (Square to = 0; to < 64; to++)
      if (to != from && !isLegalMove(board, makeMoveWord(from, to))) return makeMoveWord(from, to);
  }
  return NO_MOVE;
}

void say(const std::string& line) { std::cout << line << std::endl; }

}  // namespace

int main(int argc, char** argv) {
  initBoardTables();
  Script script = readScript(argc, argv);
  Board board;
  int movesMade = 0;
  bool pondering = false;
  std::FILE* log = script.logPath.empty() ? nullptr : std::fopen(script.logPath.c_str(), "a");
  for (std::string line; std::getline(std::cin, line);) {
    if (log) {
      std::fprintf(log, "%s\n", line.c_str());
      std::fflush(log);
    }
    std::string word = line.substr(0, line.find(' '));
    std::string rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
    if (word == "uci") {
      say("id name Fake " + script.mode);
      say("uciok");
    } else if (word == "isready") {
      say("readyok");
    } else if (word == "ucinewgame") {
      movesMade = 0;
    } else if (word == "position") {
      setPosition(rest, board);
    } else if (word == "go" && rest.rfind("ponder", 0) == 0) {
      pondering = true;
    } else if ((word == "ponderhit" || word == "stop") && pondering) {
      pondering = false;
      say(bestMoveLine(board, firstLegalMove(board), script.predictLast));
    } else if (word == "go") {
      bool faulty = movesMade++ >= script.after;
      if (faulty && script.mode == "stall") continue;
      if (faulty && script.mode == "crash") return CRASH_STATUS;
      if (faulty && script.mode == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(script.sleepMs));
      Move move = faulty && script.mode == "illegal" ? illegalMove(board) : firstLegalMove(board);
      say("info depth 1 score cp " + std::to_string(script.score) + " pv " + moveToText(move));
      say(bestMoveLine(board, move, script.predictLast));
    } else if (word == "quit") {
      return 0;
    }
  }
  return 0;
}
