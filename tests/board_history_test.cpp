/*
 * Tests GameHistory, which records the moves played on the Board it is given at construction. The
 * tests cover recording through applyMoveList, repetition counting within the halfmove clock, a
 * log of 1024 entries that drops its oldest 256 on overflow, and takeBack after saveBoard with
 * full or partial restores. gameStatus is checked separately on mate and stalemate.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/game_history.h"
#include "support/board_consistency.h"
#include "support/move_strings.h"

namespace {

class History : public testing::Test {
 protected:
  // Members are built in declaration order, so board exists before history receives its address.
  Board board;
  std::unique_ptr<GameHistory> history = std::make_unique<GameHistory>(&board);

  void play(const std::string& moves) {
    // The token count is the number of spaces plus one, or zero for an empty string. The assertion
    // requires every token to be played.
    size_t tokens = moves.empty() ? 0 : std::count(moves.begin(), moves.end(), ' ') + 1;
    ASSERT_EQ(applyMoveList(*history, moves), int(tokens)) << moves;
  }
};

TEST_F(History, CreationSetsTheStartPosition) {
  EXPECT_EQ(board.toFen(), std::string(START_FEN) + " ");
  EXPECT_EQ(history->count, 0);
}

TEST_F(History, RepetitionCountsPositionsTwoPliesApartWithinTheClock) {
  play("g1f3 g8f6 f3g1 f6g8");
  EXPECT_EQ(board.halfmoveClock, 4);
  // After four plies the start position is back, but no entry stores its hash, so only the current
  // position counts.
  EXPECT_EQ(history->repetitionCount(), 1);  // the start position is no entry's hash
  play("g1f3 g8f6");
  EXPECT_EQ(board.halfmoveClock, 6);
  // The position after g1f3 g8f6 now follows both ply 2 and ply 6.
  EXPECT_EQ(history->repetitionCount(), 2);
  play("f3g1 f6g8 g1f3 g8f6");
  EXPECT_EQ(history->repetitionCount(), 3);
}

TEST_F(History, RecordingThe1025thMoveDropsTheOldest256) {
  // 256 cycles of four plies fill the log to exactly 1024 entries.
  for (int i = 0; i < 256; i++) play("g1f3 g8f6 f3g1 f6g8");
  EXPECT_EQ(history->count, 1024);
  EXPECT_EQ(history->truncated, 0);
  uint64_t hashAfter256 = history->entries[256].hashAfter;
  play("g1f3");
  // The 1025th move drops entries 0..255, leaving 768, and is then stored as entry 768.
  EXPECT_EQ(history->count, 769);
  EXPECT_EQ(history->truncated, 1);
  EXPECT_EQ(history->entries[0].hashAfter, hashAfter256);
  EXPECT_EQ(history->entries[768].hashAfter, board.hash);
}

TEST_F(History, TakeBackRestoresTheBoard) {
  play("e2e4 d7d5");
  std::string fen = board.toFen();
  uint64_t hash = board.hash;
  // The board is saved before the push; taking back this capture counts as a full restore.
  history->saveBoard();
  Move capture = moveOf("e4d5");
  history->pushMove(capture);
  history->takeBack();
  EXPECT_EQ(board.toFen(), fen);
  EXPECT_EQ(board.hash, hash);
  EXPECT_EQ(boardInconsistency(board), "");
  EXPECT_EQ(history->fullRestores, 1u);
  EXPECT_EQ(history->partRestores, 0u);
}

TEST_F(History, NullMoveTakeBackRestoresFourFields) {
  play("e2e4");
  Board before = board;
  history->saveBoard();
  // The null move's take-back uses the partial restore counted in partRestores.
  history->pushNullMove();
  EXPECT_EQ(history->entries[history->count - 1].move, NULL_MOVE);
  history->takeBack();
  EXPECT_EQ(board.hash, before.hash);
  EXPECT_EQ(board.epSquare, before.epSquare);
  EXPECT_EQ(board.ply, before.ply);
  EXPECT_EQ(history->partRestores, 1u);
  EXPECT_EQ(history->fullRestores, 0u);
  EXPECT_EQ(boardInconsistency(board), "");
}

TEST_F(History, MoveListStopsAtTheFirstUnplayableToken) {
  const struct {
    const char* moves;
    int played;
  } cases[] = {
      {"e2e4 e7e5", 2}, {"e2e4  e7e5", 1}, {"e2e4 e7e5 ", 2}, {"e2e4 e2e4 e7e5", 1},  {"e2e4 E7E5 d2d4", 1},
      {"e2e5 e7e5", 0}, {"", 0},           {" e2e4", 0},      {"e2e4 e7e5 g1f3x", 2}, {"e2e4 e7e5 e1g1", 2},
  };
  // A double space gives an empty token, which stops after one move. A trailing space adds
  // nothing. e1g1 fails because f1 and g1 are occupied. Upper-case squares and a trailing x are
  // refused as text.
  for (const auto& c : cases) {
    history->clear();
    board.setFen(START_FEN);
    EXPECT_EQ(applyMoveList(*history, c.moves), c.played) << c.moves;
    EXPECT_EQ(history->count, c.played) << c.moves;
    EXPECT_EQ(boardInconsistency(board), "") << c.moves;
  }
}

TEST(GameStatusTest, MateAndStalemate) {
  const struct {
    const char* fen;
    GameStatus status;
  } cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", GameStatus::MATE_BY_BLACK},
      {"R6k/6pp/8/8/8/8/8/K7 b - - 0 1", GameStatus::MATE_BY_WHITE},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", GameStatus::STALEMATE},
      {START_FEN, GameStatus::ONGOING},
  };
  // In the fool's-mate FEN white is to move and mated, so the status names black.
  for (const auto& c : cases) {
    Board board;
    ASSERT_TRUE(board.setFen(c.fen));
    EXPECT_EQ(gameStatus(board), c.status) << c.fen;
  }
}

}  // namespace
