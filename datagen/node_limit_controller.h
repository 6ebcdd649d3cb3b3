#pragma once

#include <atomic>
#include <cstdint>

#include "search/time_controller.h"

// Ends a search by the nodes it has made (totalNodes: the moves made at
// every ply): after an iteration once `softNodes` are reached, in the middle
// of one once `hardNodes` are reached, and at once when `interrupt` is set.
// The first iteration always completes (unless interrupted), so the search
// has a move. Node counts, not the clock, decide, so a search is repeatable.
// Needs `engine` before the first start.
class NodeLimitController : public TimeController {
 public:
  NodeLimitController(uint64_t softNodes, uint64_t hardNodes, const std::atomic<bool>& interrupt);

  void setLevel(int32_t, int64_t) override {}
  void start(Move, int32_t, int64_t) override;
  void moveMade(Move, Move) override {}
  void setPanic() override {}
  void clearPanic() override {}
  void iterationDone(int32_t depth, Move bestMove) override;
  bool timeUp() override;

 private:
  uint64_t softNodes_;
  uint64_t hardNodes_;
  const std::atomic<bool>& interrupt_;
  bool firstIterationDone_ = false;
  bool softLimitReached_ = false;  // the next poll ends the search
};
