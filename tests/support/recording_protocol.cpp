/*
 * Implements the engine's front-end interface for tests by turning each report into one text line
 * under a mutex. A best move also raises a counter, and each recorded line wakes waiters on a
 * condition variable. This lets a test thread block in waitForBestMoves until the search thread
 * has sent the best moves it expects.
 */
#include "support/recording_protocol.h"

#include <chrono>

#include "board/move_text.h"

namespace {

// The bound on waitForBestMoves, reached only when a search hangs.
constexpr auto HANG_TIME_OUT = std::chrono::seconds(30);

// Every move gets a leading space, so the text follows the score directly; an empty line gives an
// empty text.
std::string lineText(const PrincipalVariation& pv) {
  std::string text;
  for (int i = 0; i < pv.pvLength; i++) {
    text += ' ';
    text += moveToText(pv.pv[i]);
  }
  return text;
}

}  // namespace

void RecordingProtocol::sendBestMove(Move best, Move ponder) {
  std::string line = "bestmove " + moveToText(best);
  // The ponder part is left out when the ponder move is NO_MOVE.
  if (ponder != NO_MOVE) line += " ponder " + moveToText(ponder);
  record(line, true);
}

// Only depth, multiPv and the line's score and moves are recorded. Time, selective depth, nodes,
// speed and bound are ignored, so recorded lines compare equal across runs.
void RecordingProtocol::sendPV(int32_t, int32_t depth, int32_t, uint64_t, int32_t, int32_t, int32_t multiPv,
                               const PrincipalVariation& pv) {
  record("pv " + std::to_string(multiPv) + " " + std::to_string(depth) + " " + std::to_string(pv.pvScore) +
         lineText(pv));
}

// Selective depth, nodes and speed are ignored here as well.
void RecordingProtocol::sendCurrentMove(Move move, int32_t moveNumber, int32_t depth, int32_t, uint64_t, int32_t) {
  record("currmove " + moveToText(move) + " " + std::to_string(moveNumber) + " " + std::to_string(depth));
}

void RecordingProtocol::sendInfo(const std::string& text) { record("info " + text); }

bool RecordingProtocol::announceResult(int32_t reason) {
  record("result " + std::to_string(reason));
  // The answer is whatever the test set in endsGame beforehand.
  return endsGame;
}

std::vector<std::string> RecordingProtocol::lines() {
  // A copy is taken under the lock, so the caller can iterate while the search thread keeps
  // recording.
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> RecordingProtocol::linesStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines())
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

int RecordingProtocol::bestMoveCount() {
  std::lock_guard lock(mutex_);
  return bestMoves_;
}

bool RecordingProtocol::waitForBestMoves(int count) {
  std::unique_lock lock(mutex_);
  // The predicate is checked on entry and after every wake-up, so best moves sent before the call
  // count. Returns false after HANG_TIME_OUT.
  return changed_.wait_for(lock, HANG_TIME_OUT, [&] { return bestMoves_ >= count; });
}

void RecordingProtocol::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
  // The counter is reset too, so a later waitForBestMoves counts only best moves sent after the
  // clear.
  bestMoves_ = 0;
}

void RecordingProtocol::record(const std::string& line, bool bestMove) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
  if (bestMove) bestMoves_++;
  changed_.notify_all();
}
