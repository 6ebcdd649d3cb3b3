#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "board/board.h"
#include "protocol/protocol.h"

// The XBoard/CECP front end, chosen with "-xboard". The GUI sends moves,
// clock settings and mode commands; the engine decides by itself when to
// think and answers with move lines, thinking lines, hints, results and
// resignations. Until the GUI announces itself with "xboard" the front end
// is also a console: diagnostic commands are available and the engine
// prints search statistics on standard error.
//
// It keeps no record of the colour it plays: it always thinks for the side
// to move. It starts a search after every accepted move outside force mode,
// on "go" and on "analyze"; the search thread sends the move and may go on
// pondering on the expected reply, which it plays on the root board and
// takes back itself when that search is abandoned. So whenever the engine is
// idle the root position is the game's position.
//
// Threads: commands run on the main thread; sendBestMove, sendPV, sendInfo,
// announceResult, ponderEnabled, movesToGo and increment run on the search
// thread, so every field they read is atomic. The game's position, history
// and tables change only after the search was stopped and under the engine's
// searchLock; "time", "level", "post", "nopost", "ponder", "xboard" and
// "hint" do not stop a search.
class XBoardGUI : public Protocol {
 public:
  // Creates the engine and makes the dynamic controller current.
  XBoardGUI();
  // Ends the search thread, abandoning a search without its move, while the
  // front end it reports to is still whole.
  ~XBoardGUI() override;

  bool handleCommand(const std::string& line) override;
  // Ignores SIGINT, which xboard may send to an engine, then runs the input loop.
  void run() override;

  void sendBestMove(Move best, Move ponder) override;
  void sendPV(int32_t timeMs, int32_t depth, int32_t selDepth, uint64_t nodes, int32_t nps, int32_t bound,
              int32_t multiPv, const PrincipalVariation& pv) override;
  void sendCurrentMove(Move, int32_t, int32_t, int32_t, uint64_t, int32_t) override {}
  void sendInfo(const std::string& text) override;
  bool announceResult(int32_t reason) override;
  bool ponderEnabled() override { return ponderOn; }
  int32_t movesToGo() override;
  void setPost(bool on) override { post = on; }
  int32_t increment() override { return incrementMs; }

  std::atomic<bool> xboardMode{false};       // "xboard" arrived: console commands and outputs are off
  std::atomic<bool> analyzing{false};        // between "analyze" and "exit"
  bool forceMode = true;                     // moves are recorded, the engine does not think
  std::atomic<bool> post{true};              // thinking lines are sent
  std::atomic<bool> ponderOn{true};          // the "ponder" command's permission
  std::atomic<int32_t> movesPerControl{0};   // first "level" argument; 0 = the whole game
  std::atomic<int32_t> incrementMs{10000};   // "level" increment
  std::atomic<int32_t> levelStartMove{0};    // move number (ply / 2) at the last "level"
  std::atomic<Move> expectedReply{NO_MOVE};  // the reply expected after the engine's last move ("hint")
  Board* board;                              // the engine's root position
  // The policy of the game's own searches: the dynamic controller after
  // "level", the fixed one after "st". Every search the front end starts for
  // the game uses it; analysis uses the unlimited controller instead, so it
  // has no time limit and leaves the game's settings alone.
  TimeController* gameController;

 private:
  using Handler = bool (XBoardGUI::*)(const std::string& rest);
  enum class Availability { ALWAYS, CONSOLE, FORCE_MODE };
  struct Command {
    const char* word;
    Handler handler;
    Availability availability;
  };
  // The command words in the order they are matched.
  static const Command COMMANDS[];

  bool available(const Command& command) const;

  // Protocol commands (xboard_commands.cpp).
  bool setXboardMode(const std::string& rest);
  bool ignore(const std::string& rest);
  bool setPonderPermission(const std::string& rest);
  bool answerProtocolVersion(const std::string& rest);
  bool answerPing(const std::string& rest);
  bool dump(const std::string& rest);
  bool reportBothBooks(const std::string& rest);
  bool reportLearnBook(const std::string& rest);
  bool reportMainBook(const std::string& rest);
  bool ponderOff(const std::string& rest);
  bool ponderOnOwnTime(const std::string& rest);
  bool whiteToMove(const std::string& rest);
  bool blackToMove(const std::string& rest);
  bool setBoard(const std::string& rest);
  bool moveNow(const std::string& rest);
  bool newGame(const std::string& rest);
  bool undo(const std::string& rest);
  bool remove(const std::string& rest);
  bool exitAnalysis(const std::string& rest);
  bool enterForceMode(const std::string& rest);
  bool hint(const std::string& rest);
  bool postOn(const std::string& rest);
  bool postOff(const std::string& rest);
  bool refuseVariant(const std::string& rest);
  bool quit(const std::string& rest);
  // Stops the engine and takes searchLock for a change of the game.
  std::unique_lock<std::mutex> stopAndLock();
  // Sets the side to move; the turn passes as by a null move, and the
  // en-passant square is cleared either way.
  void setSideToMove(int colour);

  // Clock and depth (xboard_clock.cpp).
  bool setClock(const std::string& rest);
  bool setLevel(const std::string& rest);
  bool setDepthLimit(const std::string& rest);
  bool setTimePerMove(const std::string& rest);

  // Moves, thinking and analysis (xboard_moves.cpp).
  bool go(const std::string& rest);
  bool analyze(const std::string& rest);
  bool sanMove(const std::string& rest);
  bool coordinateMove(const std::string& text);
  bool forcedMove(const std::string& text);
  bool userMove(const std::string& text);
  // Records the move on the game when it is legal, under searchLock; the
  // engine is idle.
  bool recordIfLegal(Move move);
  void startAnalysis();
  // After a move in force mode: a running analysis goes on from the position.
  void continueAnalysis();
  // Starts the engine's own search for the side to move.
  void startThinking();

  // Result and learning (xboard_results.cpp).
  bool result(const std::string& rest);
  // Learns the finished game with `code` when learning is on and the game
  // was not learned before. The caller holds searchLock.
  void learnGame(int32_t code);

  // Console-only commands (xboard_console.cpp).
  bool perft(const std::string& rest);
  bool runTests(const std::string& rest);
  bool listMoves(const std::string& rest);
  bool listCaptures(const std::string& rest);
  bool evaluationTest(const std::string& rest);
  bool networkScores(const std::string& rest);
  bool evaluate(const std::string& rest);
  bool solve(const std::string& rest);
  bool clearHash(const std::string& rest);

  std::atomic<int32_t> searchRootPly{0};  // Board.ply of the position the last search started from
};
