#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "protocol/protocol.h"

// The UCI front end: answers the handshake with the identity and the option
// list, keeps the root position in step with "position", turns "go" into a
// time policy and search limits, starts, stops and un-ponders the search
// thread, and formats its reports as "info" lines and the "bestmove" line.
//
// Commands run on the main thread, the output operations on the search
// thread; the members both touch are atomic or guarded by heldLock_.
//
// A best move is held back in two cases; still every search with a move to
// play leads to exactly one "bestmove" line unless it is a ponder search
// abandoned by "position", "go" or "quit":
//  - pendingBestMove: a move that arrives while `ponder` is still set waits
//    for "ponderhit", which sends it once;
//  - an infinite or mate search ("go infinite", "go mate") that ends by
//    itself keeps its summary and "bestmove" lines until "stop" (or any
//    command that stops a search: "position", "go", "quit", a table option),
//    as the protocol wants no "bestmove" before "stop" in those searches.
// A "go" on a position without a legal move starts no search: it is
// answered with "bestmove 0000" at once, or, for a ponder, infinite or mate
// search, by the "stop" (or the "ponderhit" of a ponder search) the GUI
// sends, the protocol's one answer to every search.
class UciGUI : public Protocol {
 public:
  // Creates the engine; `ponder` starts true, `multiPV` at 1.
  UciGUI();
  // Ends the search thread while the front end it reports to is still whole.
  ~UciGUI() override;

  bool handleCommand(const std::string& line) override;
  // Makes the dynamic controller current, then runs the input loop.
  void run() override;

  void sendBestMove(Move best, Move ponder) override;
  void sendPV(int32_t timeMs, int32_t depth, int32_t selDepth, uint64_t nodes, int32_t nps, int32_t bound,
              int32_t multiPv, const PrincipalVariation& pv) override;
  void sendCurrentMove(Move move, int32_t moveNumber, int32_t depth, int32_t selDepth, uint64_t nodes,
                       int32_t nps) override;
  void sendInfo(const std::string& text) override;
  // A UCI engine never ends the game itself.
  bool announceResult(int32_t) override { return false; }
  // The engine never ponders on its own; the GUI asks with "go ponder".
  bool ponderEnabled() override { return false; }
  int32_t movesToGo() override { return movesToGoCount; }
  void setPost(bool) override {}
  int32_t increment() override { return incrementMs; }

  std::atomic<Move> pendingBestMove{NO_MOVE};  // best move sent while pondering; NO_MOVE = none
  std::atomic<int32_t> incrementMs{0};         // winc or binc of the last "go" for the side to move
  std::atomic<int32_t> movesToGoCount{0};      // "movestogo" of the last "go", 0 if absent

 private:
  void handleUci();
  void handleSetOption(const std::string& rest);
  void handlePosition(const std::string& rest);
  void handleGo(const std::string& rest);
  void handleStop();
  void handlePonderHit();
  // Answers a "go" on a position without a legal move.
  void answerFinishedPosition(bool ponderSearch);
  // Sets the option `name` that changes the engine's tables (Hash, ClearHash
  // and the tablebase options) after stopping the search; false for any
  // other name.
  bool setTableOption(const std::string& name, const std::string& rest);

  // Chooses the time policy, the increment and the analysis flag for a "go"
  // command; true for an infinite or mate search.
  bool chooseTimeControl(const std::string& rest);

  // Stops a running search (it sends its best move unless it was a ponder
  // search) and sends a best move held for "stop".
  void stopSearch();
  void releaseHeldBestMove();
  // Whether search reports are due: after the first second or the first
  // thousand nodes of the search.
  bool reportsDue(uint64_t nodes) const;

  std::atomic<bool> holdUntilStop_{false};   // the running search is an infinite or mate search
  std::atomic<Move> pendingReply_{NO_MOVE};  // the reply sent with pendingBestMove
  std::mutex heldLock_;                      // guards the held lines
  std::string heldSummary_;                  // held summary and "bestmove" lines; empty = none
  std::string heldBestMove_;
  // When a "go" on a position without a legal move is still to be answered.
  enum FinishedAnswer { NOT_DUE, AT_STOP, AT_STOP_OR_PONDERHIT };
  std::atomic<FinishedAnswer> finishedAnswer_{NOT_DUE};
  int64_t lastCurrentMoveMs_ = 0;  // clock reading of the last current-move line; search thread only
};
