#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "board/types.h"
#include "protocol/front_end_limits.h"
#include "protocol/result_reason.h"
#include "search/principal_variation.h"
#include "search/time_controller.h"

class Engine;
class PVListener;

// The front end that drives the engine over standard input and output. It
// reads one command line at a time on the main thread and executes it; the
// search thread calls its output operations to report progress, its move and
// the end of a game. It embeds the three time policies; the engine points at
// the current one. The search thread reads `ponder` and `multiPV` while the
// command thread may change them.
//
// Every protocol line leaves through writeLine, whole: the line and its "\n"
// are written with one write under the output lock, so lines of the two
// threads never mix.
class Protocol {
 public:
  Protocol();
  virtual ~Protocol();
  Protocol(const Protocol&) = delete;
  Protocol& operator=(const Protocol&) = delete;

  // Writes the text and "\n" to standard output at once.
  void writeLine(const std::string& text);
  // One line of standard input without its "\n", however long; a line of
  // "\n" alone comes back as "\n". Lines longer than MAX_LINE_BYTES are
  // refused with a message on standard error and skipped. At the end of
  // input the process ends at once with exit status 1.
  std::string readLine();

  // Executes one input line; false ends the input loop.
  virtual bool handleCommand(const std::string& line) = 0;
  // Attaches the PVViewer to the engine, then reads and executes commands
  // until one ends the loop.
  virtual void run();

  // The search has played `best` on the game; `ponder` is the expected reply or 0.
  virtual void sendBestMove(Move best, Move ponder) = 0;
  // One search report; bound 1 = upper bound, 2 = lower bound, 3 = exact;
  // multiPv 0 = single-line report, 1..N = line number.
  virtual void sendPV(int32_t timeMs, int32_t depth, int32_t selDepth, uint64_t nodes, int32_t nps, int32_t bound,
                      int32_t multiPv, const PrincipalVariation& pv) = 0;
  // The root search starts on its moveNumber-th root move.
  virtual void sendCurrentMove(Move move, int32_t moveNumber, int32_t depth, int32_t selDepth, uint64_t nodes,
                               int32_t nps) = 0;
  // Free informational text.
  virtual void sendInfo(const std::string& text) = 0;
  // The search found the end of the game or resigns; true when the front end
  // has ended the game.
  virtual bool announceResult(int32_t reason) = 0;
  // Whether the engine may ponder on its own after playing a move.
  virtual bool ponderEnabled() = 0;
  // Moves left to the next time control; 0 = the rest of the game.
  virtual int32_t movesToGo() = 0;
  // Switches search reports on or off.
  virtual void setPost(bool on) = 0;
  // Increment per move in milliseconds for the side to move.
  virtual int32_t increment() = 0;

  // Makes `controller` the engine's current time policy.
  void useController(TimeController& controller);
  // Starts the search the caller has set up (command, analysis flag, time
  // policy, depth limit), its depth limit brought within `limits`.
  void startEngine();

  static constexpr size_t MAX_LINE_BYTES = 1 << 20;

  DynamicTimeController dynamicController;
  UnlimitedTimeController unlimitedController;
  Engine* engine = nullptr;
  FrontEndLimits limits;  // set before the first command; the program keeps the defaults
  std::atomic<bool> ponder{false};
  std::atomic<int32_t> multiPV{1};
  FixedTimeController fixedController;

 protected:
  // Creates the engine this front end drives (front-end constructors call it).
  void createEngine();

 private:
  std::unique_ptr<Engine> ownedEngine_;
  std::unique_ptr<PVListener> viewer_;
  std::mutex outputLock_;
};
