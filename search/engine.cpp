#include "search/engine.h"

#include <chrono>
#include <cstring>

#include "board/movegen.h"
#include "protocol/protocol.h"
#include "protocol/pv_listener.h"
#include "protocol/result_reason.h"
#include "search/history_table.h"
#include "search/think.h"

namespace {

// How often a finished ponder search looks whether the front end decided.
constexpr auto PONDER_DECISION_POLL = std::chrono::milliseconds(1);

}  // namespace

Engine::Engine(Protocol* protocol)
    : books(std::make_unique<Books>()), rootBoard(std::make_unique<Board>()), protocol(protocol) {
  bookMoves.count = 0;
  history = std::make_unique<GameHistory>(rootBoard.get());
  books->board = books->main.board = books->learn.board = rootBoard.get();
  std::memset(static_cast<void*>(accumulators), 0, sizeof accumulators);
  std::memset(static_cast<void*>(lines), 0, sizeof lines);
  for (int p = 0; p < MAX_PLY; p++) {
    SearchPly& ply = plies[p];
    ply = SearchPly{};
    ply.engine = this;
    ply.gameHistory = history.get();
    ply.board = rootBoard.get();
    ply.prev = p > 0 ? &plies[p - 1] : nullptr;
    ply.next = p + 1 < MAX_PLY ? &plies[p + 1] : nullptr;
    ply.ply = p;
    ply.movedPiece = EMPTY;
    ply.capturedPiece = EMPTY;
  }
  historyTable.clear();
  thread = std::thread(&Engine::threadLoop, this);
  std::unique_lock lock(stateLock);
  stateChanged.wait(lock, [this] { return threadState != THREAD_NOT_RUNNING; });
}

Engine::~Engine() {
  if (!thread.joinable()) return;
  stop();
  quit();
}

void Engine::start() {
  int32_t requested = command;
  bool busy;
  {
    std::lock_guard lock(stateLock);
    busy = threadState != THREAD_IDLE || startRequest;
  }
  if (busy) {
    stop();
    command = requested;
  }
  std::unique_lock lock(stateLock);
  stopFlag = false;
  startRequest = true;
  startSignal.notify_one();
  uint64_t begun = searchesBegun;
  stateChanged.wait(lock, [&] { return searchesBegun != begun || threadState == THREAD_NOT_RUNNING; });
}

void Engine::stop() { endSearch(true); }

void Engine::abandon() { endSearch(false); }

void Engine::endSearch(bool withMove) {
  std::unique_lock lock(stateLock);
  // Under stateLock an idle thread is waiting for a request, so the mark
  // cannot outlive the search it is meant for.
  bool searching = threadState != THREAD_IDLE && threadState != THREAD_NOT_RUNNING;
  if (command == COMMAND_PONDER) {
    command = COMMAND_PONDER_ABANDONED;
  } else if (!withMove && searching && command == COMMAND_NORMAL) {
    command = COMMAND_ABANDONED;
  }
  stopFlag = true;
  stateChanged.wait(
      lock, [this] { return (threadState == THREAD_IDLE && !startRequest) || threadState == THREAD_NOT_RUNNING; });
}

void Engine::quit() {
  {
    std::lock_guard lock(stateLock);
    quitRequest = true;
    startSignal.notify_one();
  }
  if (thread.joinable()) thread.join();
}

void Engine::ponderHit() {
  std::unique_lock lock(stateLock);
  uint64_t sent = movesSent;
  command = COMMAND_NORMAL;
  stateChanged.wait(lock, [&] { return movesSent != sent || threadState == THREAD_IDLE; });
}

bool Engine::addListener(PVListener* listener) {
  if (listenerCount >= MAX_LISTENERS) return false;
  listeners[listenerCount++] = listener;
  return true;
}

void Engine::removeListener(PVListener* listener) {
  for (int i = 0; i < listenerCount; i++) {
    if (listeners[i] != listener) continue;
    for (int j = i + 1; j < listenerCount; j++) listeners[j - 1] = listeners[j];
    listenerCount--;
    return;
  }
}

void Engine::threadLoop() {
  while (waitForRequest()) runSearch();
  std::lock_guard lock(stateLock);
  threadState = THREAD_NOT_RUNNING;
  stateChanged.notify_all();
}

bool Engine::waitForRequest() {
  std::unique_lock lock(stateLock);
  if (command == COMMAND_PONDER_ABANDONED || command == COMMAND_ABANDONED) command = COMMAND_NORMAL;
  // A ponder search after the engine's own move starts without a request.
  if (command != COMMAND_PONDER || quitRequest) {
    threadState = THREAD_IDLE;
    stateChanged.notify_all();
    startSignal.wait(lock, [this] { return startRequest || quitRequest; });
    startRequest = false;
  }
  if (quitRequest) return false;
  threadState = THREAD_BETWEEN;
  return true;
}

bool Engine::recordExpectedReply() {
  Move reply = ponderMove;
  if (reply == NO_MOVE || !isLegalMove(*rootBoard, reply)) return false;
  history->recordMove(reply, false);
  replyRecorded = true;
  return true;
}

void Engine::runSearch() {
  std::lock_guard search(searchLock);
  {
    std::lock_guard lock(stateLock);
    searchesBegun++;
    stateChanged.notify_all();
  }
  replyRecorded = false;
  bool ponderAfterOwnMove = command == COMMAND_PONDER && protocol != nullptr && protocol->ponderEnabled();
  if (ponderAfterOwnMove && !recordExpectedReply()) {
    command = COMMAND_NORMAL;
    threadState = THREAD_BETWEEN;
    return;
  }
  threadState = THREAD_SEARCHING;
  bool decided = think(*this);
  // A ponder search waits for the front end's decision, also one whose
  // position has no legal move (which is not reported while pondering).
  while (command == COMMAND_PONDER) std::this_thread::sleep_for(PONDER_DECISION_POLL);
  // A ponder hit on such a position ends the game for real: the decision
  // runs again as the engine's own and reports it.
  if (!decided && replyRecorded && command == COMMAND_NORMAL) decided = think(*this);
  threadState = THREAD_BETWEEN;
  // A ponder search that did not become the engine's own search leaves the
  // board as the game stands: its expected reply is taken back. After a
  // ponder hit the reply is a game move, even if the search is abandoned.
  bool replyConfirmed = command == COMMAND_NORMAL || command == COMMAND_ABANDONED;
  if (replyRecorded && !replyConfirmed) history->takeBack();
  if (!decided || command == COMMAND_PONDER_ABANDONED || command == COMMAND_ABANDONED) {
    command = COMMAND_NORMAL;
    return;
  }
  playDecidedMove();
}

void Engine::playDecidedMove() {
  SearchPly& root = plies[0];
  if (root.pvLength == 0) {
    MoveList moves;
    moves.count = 0;
    generateMoves(*rootBoard, moves);
    root.pv[0] = moves.moves[0];
    root.pvLength = 1;
  }
  Move best = root.pv[0];
  history->recordMove(best, true);
  Move reply = root.pvLength >= 2 ? root.pv[1] : NO_MOVE;
  ponderMove = reply;
  {
    // Pondering starts only when no stop is pending, decided under the lock
    // that stop takes, so a stop either prevents it or abandons it.
    std::lock_guard lock(stateLock);
    bool ponderNext = reply != NO_MOVE && protocol->ponder && protocol->ponderEnabled() && !stopFlag;
    command = ponderNext ? COMMAND_PONDER : COMMAND_NORMAL;
  }
  timeController->moveMade(best, reply);
  protocol->sendBestMove(best, reply);
  {
    std::lock_guard lock(stateLock);
    movesSent++;
    stateChanged.notify_all();
  }
  if (gameStatus(*rootBoard) == GameStatus::ONGOING) return;
  const Board& board = *rootBoard;
  int32_t reason = board.inCheck() ? RESULT_BLACK_MATES + board.sideToMove() : RESULT_STALEMATE;
  protocol->announceResult(reason);
}
