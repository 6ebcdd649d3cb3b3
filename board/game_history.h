#pragma once

#include <cstdint>
#include <string>

#include "board/board.h"

// One move of the game or of the search: the Board before it, the move and
// the hash after it.
struct HistoryEntry {
  uint64_t hashAfter;
  int32_t move;  // NULL_MOVE for a null move
  Board before;
  uint8_t engineMove;  // 1 when the engine itself chose this game move
};

enum class GameStatus { ONGOING, MATE_BY_WHITE, MATE_BY_BLACK, STALEMATE };

constexpr int HISTORY_CAPACITY = 1086;
constexpr int MAX_GAME_ENTRIES = 1024;
constexpr int DROPPED_WHEN_FULL = 256;

// The positions that led to the root Board, and the undo stack of the search.
// Entries 0..count-1 are in use; entry i's hashAfter is the hash after i + 1
// plies of the recorded sequence. Game moves keep count at most 1024 (the
// oldest 256 are dropped when it would pass that, and `truncated` is set);
// the search pushes its own entries above the game's, at most one per ply,
// and takes every one of them back before it ends.
struct GameHistory {
  Board* board;
  HistoryEntry entries[HISTORY_CAPACITY];
  int32_t count;
  uint8_t truncated;
  uint64_t fullRestores;
  uint64_t partRestores;

  // Attaches the root Board and sets it to the start position.
  explicit GameHistory(Board* root);

  void clear();
  // A game move on the root Board; byEngine marks the engine's own move.
  void recordMove(Move move, bool byEngine);
  void saveBoard() { entries[count].before = *board; }
  // Plays a move from the Board saved at this count.
  void pushMove(Move move);
  void pushNullMove();
  void takeBack();
  // How often the current position has occurred, counting itself, among the
  // positions 2, 4, 6, ... plies back within the halfmove clock.
  int repetitionCount() const;
};

GameStatus gameStatus(const Board& board);

// Plays a space-separated list of coordinate moves on the history's Board,
// recording each. Stops at the first token that is empty, not coordinate
// text or not legal in the position reached. Returns the number played.
int applyMoveList(GameHistory& history, const std::string& text);
