#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/protocol.h"

// A front end for tests: it records every report of the search thread as a
// line of text and answers the engine's questions with settable values.
//   "bestmove <move>[ ponder <move>]"
//   "pv <multiPv> <depth> <score> <moves...>"
//   "currmove <move> <number> <depth>"
//   "result <reason>"
//   "info <text>"
class RecordingProtocol : public Protocol {
 public:
  void sendBestMove(Move best, Move ponder) override;
  void sendPV(int32_t timeMs, int32_t depth, int32_t selDepth, uint64_t nodes, int32_t nps, int32_t bound,
              int32_t multiPv, const PrincipalVariation& pv) override;
  void sendCurrentMove(Move move, int32_t moveNumber, int32_t depth, int32_t selDepth, uint64_t nodes,
                       int32_t nps) override;
  void sendInfo(const std::string& text) override;
  bool announceResult(int32_t reason) override;
  bool handleCommand(const std::string&) override { return false; }
  void setPost(bool) override {}
  bool ponderEnabled() override { return mayPonder; }
  int32_t movesToGo() override { return 0; }
  int32_t increment() override { return 0; }

  // The recorded lines so far, and those that start with `prefix`.
  std::vector<std::string> lines();
  std::vector<std::string> linesStartingWith(const std::string& prefix);
  int bestMoveCount();
  // Waits until `count` best moves have been sent; false after a generous
  // time-out (a hang).
  bool waitForBestMoves(int count);
  void clear();

  std::atomic<bool> mayPonder{false};
  std::atomic<bool> endsGame{false};  // announceResult's answer

 private:
  void record(const std::string& line, bool bestMove = false);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  int bestMoves_ = 0;
};
