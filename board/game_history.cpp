/*
 * Keeps the undo stack behind the root Board. Each entry holds a copy of the Board from before its
 * move, so takeBack either copies it back whole or, for a null move, restores only phase, hash,
 * en-passant square and ply. Game moves go through recordMove, which saves before playing. Before
 * pushMove or pushNullMove, callers must call saveBoard themselves. Entries are popped in reverse
 * order.
 */
#include "board/game_history.h"

#include <cstring>

#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/text_fields.h"

GameHistory::GameHistory(Board* root) : board(root) {
  for (HistoryEntry& e : entries) {
    e.move = 0;
    e.engineMove = 0;
    e.hashAfter = 0;
  }
  clear();
  board->setFen(START_FEN);
}

void GameHistory::clear() {
  count = 0;
  truncated = 0;
  fullRestores = 0;
  partRestores = 0;
}

void GameHistory::recordMove(Move move, bool byEngine) {
  if (count >= MAX_GAME_ENTRIES) {
    // Dropping the oldest entries frees room: with count at 1024 the loop copies entries 256..1023
    // down to 0..767, and count becomes 768.
    for (int i = DROPPED_WHEN_FULL; i < count; i++) entries[i - DROPPED_WHEN_FULL] = entries[i];
    count -= DROPPED_WHEN_FULL;
    truncated = 1;
  }
  saveBoard();
  entries[count].engineMove = byEngine ? 1 : 0;
  pushMove(move);
}

void GameHistory::pushMove(Move move) {
  HistoryEntry& e = entries[count];
  e.move = move;
  makeMove(*board, board->squares[moveFrom(move)], move);
  e.hashAfter = board->hash;
  count++;
}

void GameHistory::pushNullMove() {
  HistoryEntry& e = entries[count];
  e.move = NULL_MOVE;
  makeNullMove(*board);
  e.hashAfter = board->hash;
  count++;
}

void GameHistory::takeBack() {
  const HistoryEntry& e = entries[--count];
  if (e.move == NULL_MOVE) {
    board->phase = e.before.phase;
    board->hash = e.before.hash;
    board->epSquare = e.before.epSquare;
    board->ply = e.before.ply;
    partRestores++;
  } else {
    *board = e.before;
    fullRestores++;
  }
}

int GameHistory::repetitionCount() const {
  int n = 1;
  int clock = board->halfmoveClock;
  if (clock - 2 <= 0 || count < 3) return n;
  uint64_t h = board->hash;
  // Entry count-3 holds the hash two plies back, the latest earlier position with the same side to
  // move. With clock 6 and count 10, entries 7 and 5 are compared (k = 4, then 2); older positions
  // lie beyond the last capture or pawn move.
  for (int j = count - 3, k = clock - 2; k > 0 && j >= 0; j -= 2, k -= 2)
    if (entries[j].hashAfter == h) n++;
  return n;
}

GameStatus gameStatus(const Board& board) {
  if (countLegalMoves(board) != 0) return GameStatus::ONGOING;
  if (!board.inCheck()) return GameStatus::STALEMATE;
  return board.sideToMove() == WHITE ? GameStatus::MATE_BY_BLACK : GameStatus::MATE_BY_WHITE;
}

int applyMoveList(GameHistory& history, const std::string& text) {
  int played = 0;
  for (const std::string& token : splitAtSpaces(text)) {
    Move move;
    // The first unparsable or illegal token ends the list; moves before it stay played.
    if (!parseCoordinateMove(token, move) || !isLegalMove(*history.board, move)) break;
    history.recordMove(move, false);
    played++;
  }
  return played;
}
