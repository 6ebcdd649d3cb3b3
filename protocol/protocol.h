#pragma once

#include <atomic>
#include <cstdint>

#include "board/types.h"
#include "protocol/result_reason.h"
#include "search/principal_variation.h"
#include "search/time_controller.h"

class Engine;

// The front end that drives the engine: it owns the three time policies and
// the engine, and offers the output operations the search thread calls to
// report progress, its move and the end of a game. The search thread reads
// `ponder` and `multiPV` while the command thread may change them.
class Protocol {
 public:
  virtual ~Protocol() = default;

  // The search has played `best` on the game; `ponder` is the expected reply or 0.
  virtual void sendBestMove(Move best, Move ponder) = 0;
  // One search report; bound 1 = upper bound, 2 = lower bound, 3 = exact;
  // multiPv 0 = single-line report, 1..N = line number.
  virtual void sendPV(int32_t timeMs, int32_t depth, int32_t selDepth, uint64_t nodes, int32_t nps, int32_t bound,
                      int32_t multiPv, const PrincipalVariation& pv) = 0;
  // The root search starts on its moveNumber-th root move.
  virtual void sendCurrentMove(Move move, int32_t moveNumber, int32_t depth, int32_t selDepth, uint64_t nodes,
                               int32_t nps) = 0;
  // The search found the end of the game or resigns; true when the front end
  // has ended the game.
  virtual bool announceResult(int32_t reason) = 0;
  // Whether the engine may ponder on its own after playing a move.
  virtual bool ponderEnabled() = 0;
  // Moves left to the next time control; 0 = the rest of the game.
  virtual int32_t movesToGo() = 0;
  // Increment per move in milliseconds for the side to move.
  virtual int32_t increment() = 0;

  DynamicTimeController dynamicController;
  UnlimitedTimeController unlimitedController;
  Engine* engine = nullptr;
  std::atomic<bool> ponder{false};
  std::atomic<int32_t> multiPV{1};
  FixedTimeController fixedController;
};
