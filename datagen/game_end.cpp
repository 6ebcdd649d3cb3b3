#include "datagen/game_end.h"

#include "board/insufficient_material.h"

namespace {

// Fifty moves of each side without a capture or pawn move.
constexpr int FIFTY_MOVE_PLIES = 100;
constexpr int REPETITIONS_FOR_DRAW = 3;

// The hash of the position `distance` plies before the current one; the
// history's first position is the Board its first entry was played from.
uint64_t hashBack(const GameHistory& history, int distance) {
  int index = history.count - 1 - distance;
  return index >= 0 ? history.entries[index].hashAfter : history.entries[0].before.hash;
}

// How often the current position has occurred in the game, itself included:
// every position with the same side to move since the last capture or pawn
// move, the one right after it and the game's first position included.
// (GameHistory::repetitionCount, the engine's own test, leaves out those two.)
int occurrences(const GameHistory& history) {
  const Board& board = *history.board;
  int count = 1;
  for (int distance = 2; distance <= board.halfmoveClock && distance <= history.count; distance += 2)
    if (hashBack(history, distance) == board.hash) count++;
  return count;
}

}  // namespace

std::optional<GameEnd> gameEndByRules(const GameHistory& history) {
  const Board& board = *history.board;
  switch (gameStatus(board)) {
    case GameStatus::MATE_BY_WHITE: return GameEnd{GameResult::WHITE_WINS, EndReason::MATE};
    case GameStatus::MATE_BY_BLACK: return GameEnd{GameResult::BLACK_WINS, EndReason::MATE};
    case GameStatus::STALEMATE: return GameEnd{GameResult::DRAW, EndReason::STALEMATE};
    case GameStatus::ONGOING: break;
  }
  if (hasInsufficientMaterial(board)) return GameEnd{GameResult::DRAW, EndReason::INSUFFICIENT_MATERIAL};
  if (board.halfmoveClock >= FIFTY_MOVE_PLIES) return GameEnd{GameResult::DRAW, EndReason::FIFTY_MOVES};
  if (occurrences(history) >= REPETITIONS_FOR_DRAW) return GameEnd{GameResult::DRAW, EndReason::REPETITION};
  return std::nullopt;
}
