#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "board/board.h"
#include "board/game_history.h"
#include "board/move_list.h"
#include "book/book.h"
#include "eval/nnue_network.h"
#include "search/principal_variation.h"
#include "search/search_ply.h"
#include "search/time_controller.h"

class Protocol;
class PVListener;

// Depth limit of a search in plies unless a front end sets another; the
// search stack has room for no deeper iteration.
constexpr int32_t DEFAULT_MAX_DEPTH = MAX_PLY - 1;
constexpr int MAX_LINES = 20;     // MultiPV lines kept
constexpr int MAX_LISTENERS = 5;  // PVListeners registered at once

// Engine::threadState
constexpr int32_t THREAD_NOT_RUNNING = 0;
constexpr int32_t THREAD_IDLE = 1;       // waiting for a request
constexpr int32_t THREAD_SEARCHING = 2;  // inside a move decision
constexpr int32_t THREAD_BETWEEN = 3;    // before or after a move decision

// Engine::command
constexpr int32_t COMMAND_NORMAL = 0;            // a search that sends its move
constexpr int32_t COMMAND_PONDER = 1;            // a ponder search: waits for "ponderhit" or "stop"
constexpr int32_t COMMAND_PONDER_ABANDONED = 2;  // a ponder search that ends without a move
constexpr int32_t COMMAND_ABANDONED = 3;         // the engine's own search ends without a move

// The one search engine of the process. It owns the root position with its
// game history, the search stack with one network accumulator per ply (slot 0
// built from the root at the start of a search, slot p + 1 from slot p after
// each move), the books and the MultiPV lines, and runs a search thread.
//
// Threads: the command thread changes the root position, the history, the
// tables and the books only while the search thread is idle and it holds
// searchLock, which the search thread holds for a whole search including
// sending its move. Requests pass through stateLock: startRequest and
// quitRequest are guarded by it, and the thread takes a request and marks
// itself busy in one critical section. Fields the other thread reads while a
// search runs are atomic.
class Engine {
 public:
  // Sets up the start position and starts the search thread; returns once it
  // is idle. `protocol` receives the thread's reports (it may be null for an
  // engine that only searches on the calling thread).
  explicit Engine(Protocol* protocol = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Requests a search of the root position with the command, analysis flag
  // and time controller set by the caller; clears the stop flag. A search
  // that still runs is stopped first. Returns once the search thread holds
  // searchLock for the new search, so a caller that takes searchLock next
  // waits for its end.
  void start();
  // Stops the running search (a ponder search is abandoned without a move, a
  // normal one still sends its move) and returns once the thread is idle
  // with no request pending.
  void stop();
  // Stops the running search without its move, whether it is a ponder search
  // or the engine's own; returns once the thread is idle. A move already
  // being sent is sent all the same.
  void abandon();
  // Ends the search thread and waits for it; callers stop first.
  void quit();
  // Turns a ponder search into the engine's own search and waits until it has
  // sent its move (or the thread is idle). Waiting on searchLock instead could
  // hang: after its move the thread may go straight on to ponder again.
  void ponderHit();

  // Appends a listener; false when MAX_LISTENERS are registered already.
  bool addListener(PVListener* listener);
  // Removes the first entry equal to `listener`, if any.
  void removeListener(PVListener* listener);

  std::unique_ptr<Books> books;
  MoveList bookMoves;  // book moves of the current decision with their book scores
  std::unique_ptr<Board> rootBoard;
  TimeController* timeController = nullptr;  // the current policy, owned by the front end
  std::atomic<int32_t> threadState{THREAD_NOT_RUNNING};
  std::atomic<int32_t> command{COMMAND_NORMAL};
  std::atomic<Move> ponderMove{NO_MOVE};  // the reply expected after the engine's last move
  int32_t iterationDepth = 0;             // depth of the running iteration, plies
  int32_t maxDepth = DEFAULT_MAX_DEPTH;   // last iteration depth, plies
  int32_t selDepth = 0;                   // highest ply entered by the main search
  uint64_t nodeEntries = 0;               // main-search node entries; every 64th polls the clock
  std::unique_ptr<GameHistory> history;
  SearchPly plies[MAX_PLY];
  Accumulator accumulators[MAX_PLY];
  PrincipalVariation lines[MAX_LINES];  // MultiPV lines, best first
  int32_t lineCount = 0;
  std::atomic<bool> useTablebases{false};  // tablebases are probed
  std::atomic<bool> analysis{false};       // no book move, and the table's generation is not advanced
  PVListener* listeners[MAX_LISTENERS] = {};
  int32_t listenerCount = 0;
  // Set by the command thread to end the running search; read every 64
  // nodes. Only start clears it (and the tools that search on the command
  // thread, before each of their searches).
  std::atomic<bool> stopFlag{false};
  Protocol* protocol;
  std::mutex searchLock;

 private:
  void threadLoop();
  // Waits for a request (unless a ponder search follows at once); false on quit.
  bool waitForRequest();
  // One move decision with its result, under searchLock.
  void runSearch();
  // Plays the decided move into the game, reports it and decides whether to
  // ponder next.
  void playDecidedMove();
  // Records the expected reply for a ponder search after the engine's own
  // move; false when there is none to search.
  bool recordExpectedReply();

  // stop and abandon: the running search ends, with its move when
  // `withMove` and it is the engine's own search.
  void endSearch(bool withMove);

  std::thread thread;
  std::mutex stateLock;
  std::condition_variable startSignal;   // a request or quit arrived
  std::condition_variable stateChanged;  // the thread became idle, took searchLock or ended
  bool startRequest = false;             // guarded by stateLock
  bool quitRequest = false;              // guarded by stateLock
  uint64_t searchesBegun = 0;            // guarded by stateLock: searches that took searchLock
  uint64_t movesSent = 0;                // guarded by stateLock: moves reported to the front end
  bool replyRecorded = false;            // the search thread played the expected reply on the board
};
