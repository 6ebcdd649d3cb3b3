/*
 * Adapts the search's TimeController to node limits. start clears the per-search flags, and
 * iterationDone records that a move exists and whether the soft limit is passed. timeUp, polled by
 * the search, combines the interrupt, the first-iteration rule and the two limits.
 */
#include "datagen/node_limit_controller.h"

#include "search/search_statistics.h"

NodeLimitController::NodeLimitController(uint64_t softNodes, uint64_t hardNodes, const std::atomic<bool>& interrupt)
    : TimeController(UnlimitedTimeController::UNLIMITED_TIME),
      softNodes_(softNodes),
      hardNodes_(hardNodes),
      interrupt_(interrupt) {}

void NodeLimitController::start(Move, int32_t, int64_t) {
  startTime = clock();
  firstIterationDone_ = false;
  softLimitReached_ = false;
}

void NodeLimitController::iterationDone(int32_t, Move) {
  firstIterationDone_ = true;
  softLimitReached_ = totalNodes(*engine) >= softNodes_;
}

bool NodeLimitController::timeUp() {
  if (interrupt_.load(std::memory_order_relaxed)) return true;
  if (!firstIterationDone_) return false;
  return softLimitReached_ || totalNodes(*engine) >= hardNodes_;
}
