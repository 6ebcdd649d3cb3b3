#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "board/make_move.h"
#include "book/book.h"
#include "config/params.h"
#include "support/book_file_builder.h"
#include "support/book_fixture.h"
#include "support/move_strings.h"

namespace {

constexpr const char* WHITE_TO_MOVE_FEN = START_FEN;
constexpr const char* BLACK_TO_MOVE_FEN = AFTER_E4_FEN;

struct ScoreCase {
  const char* what;
  const char* fen;  // the position whose hash is looked up; its side to move counts
  uint32_t whitePoints;
  int32_t blackPoints;
  double expected;
};

TEST_F(BookTest, PositionScoresBlendTheGamesWithThePrior) {
  const ScoreCase cases[] = {
      // g = exp(-1), q = 0.49: 0.6321 + 0.1803.
      {"10 to 0, Black to move", BLACK_TO_MOVE_FEN, 10, 0, 0.8123814850025645},
      // g = exp(-1), q = 0.57.
      {"0 to 10, White to move", WHITE_TO_MOVE_FEN, 0, 10, 0.20969128146772215},
      {"3 to 1, White to move", WHITE_TO_MOVE_FEN, 3, 1, 0.596614117986082},
      {"no games: the prior 0.53", WHITE_TO_MOVE_FEN, 0, 0, 0.53},
      // The prior's weight vanishes: the plain score fraction.
      {"300 games", BLACK_TO_MOVE_FEN, 150, 150, 0.5},
      // The counts are added as uint32: 2^32 - 1 + 1 games count as none.
      {"a game count wrapping to 0", WHITE_TO_MOVE_FEN, 0xFFFFFFFF, 1, 0.53},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    setPosition(c.fen);
    BookFileBuilder builder(16);
    builder.add(root().hash, c.whitePoints, c.blackPoints);
    books().main.load(directory.write("orvane.book", builder.bytes()));
    ASSERT_NE(books().main.find(root().hash), nullptr);
    EXPECT_DOUBLE_EQ(bookPositionScore(books().main, root().hash), c.expected);
  }
}

TEST_F(BookTest, UnknownPositionsScoreThePriorOfTheWhiteAdvantage) {
  EXPECT_DOUBLE_EQ(bookPositionScore(books().main, root().hash), 0.53);
  params::book_white_advantage = 10;
  EXPECT_DOUBLE_EQ(bookPositionScore(books().learn, root().hash), 0.6);
}

TEST_F(BookTest, TheLearnBookWeighsBookMixPercent) {
  loadBook(books().main, {{"e2e4", 10, 0}});
  // The scores read the side to move from the root Board: Black's after e2e4.
  Move e4 = moveOf("e2e4");
  makeMove(root(), root().squares[moveFrom(e4)], e4);
  uint64_t key = root().hash;
  // Not in the learn book: D = 0.53, Q = 0.2 * 0.53 + 0.8 * 0.8124.
  EXPECT_DOUBLE_EQ(mixedBookScore(books(), key), 0.7559051880020516);
  BookFileBuilder learn(16);
  learn.add(key, 150, 150);
  books().learn.load(directory.write("learn.book", learn.bytes()));
  EXPECT_DOUBLE_EQ(mixedBookScore(books(), key), 0.2 * 0.5 + 0.8 * 0.8123814850025645);
  params::book_mix = 100;
  EXPECT_DOUBLE_EQ(mixedBookScore(books(), key), 0.5);
  params::book_mix = 0;
  EXPECT_DOUBLE_EQ(mixedBookScore(books(), key), 0.8123814850025645);
}

TEST_F(BookTest, RankingListsBookPositionsByTheMoversScoreBestFirst) {
  loadBook(books().main, {{"h2h3", 0, 10}, {"e2e4", 10, 0}, {"d2d4", 0, 0}, {"g1f3", 150, 150}});
  loadBook(books().learn, {{"c2c4", 1, 0}});
  std::string fenBefore = root().toFen();
  uint64_t hashBefore = root().hash;
  MoveList list;
  rankBookMoves(books(), list);
  EXPECT_EQ(moveListText(list), "e2e4 d2d4 c2c4 g1f3 h2h3");
  ASSERT_EQ(list.count, 5);
  // trunc(Q * 2^30): 75.6, 53.0, 52.3, 50.6 and 25.0 percent.
  const int32_t expected[] = {811647015, 569083166, 561582990, 543313362, 268659589};
  for (int i = 0; i < 5; i++) EXPECT_EQ(list.scores[i], expected[i]) << i;
  EXPECT_EQ(root().toFen(), fenBefore);
  EXPECT_EQ(root().hash, hashBefore);
}

TEST_F(BookTest, RankingGivesBlackOneMinusWhitesScore) {
  setPosition(AFTER_E4_FEN);
  loadBook(books().main, {{"e7e5", 0, 10}, {"c7c5", 150, 150}});
  MoveList list;
  rankBookMoves(books(), list);
  EXPECT_EQ(moveListText(list), "e7e5 c7c5");
  ASSERT_EQ(list.count, 2);
  // Q = 0.2 * 0.53 + 0.8 * 0.2097 = 0.2738; Black scores 1 - Q.
  EXPECT_EQ(list.scores[0], 779801751);
  EXPECT_EQ(list.scores[1], 530428461);  // 1 - (0.2 * 0.53 + 0.8 * 0.5)
}

TEST_F(BookTest, RankingSortsBySwappingTheFirstBestForward) {
  // Generation order g2g3, e2e3, b1c3. Swapping b1c3 to the front sends
  // g2g3 behind e2e3, and the equal scores then stay as they are.
  params::book_mix = 0;
  loadBook(books().main, {{"g2g3", 150, 150}, {"e2e3", 150, 150}, {"b1c3", 200, 100}});
  MoveList list;
  rankBookMoves(books(), list);
  EXPECT_EQ(moveListText(list), "b1c3 e2e3 g2g3");
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.scores[1], 1 << 29);
  EXPECT_EQ(list.scores[2], 1 << 29);
}

TEST_F(BookTest, RankingSkipsPositionsNoBookFinds) {
  MoveList list;
  list.count = 7;
  rankBookMoves(books(), list);
  EXPECT_EQ(list.count, 0);

  // A table of one slot holds the position but never finds it.
  BookFileBuilder oneSlot(1);
  oneSlot.at(0, keyAfter(root(), "e2e4"), 10, 0);
  books().main.load(directory.write("one.book", oneSlot.bytes()));
  ASSERT_EQ(books().main.used, 1u);
  rankBookMoves(books(), list);
  EXPECT_EQ(list.count, 0);
}

// Found by fuzzing: a damaged book's counts give fractions far outside 0..1
// (0xFFFFFFFF + 2 wraps to 1 game, all won by White), and their fixed-point
// scores were converted beyond the int32 range. They saturate instead.
TEST_F(BookTest, RankingSaturatesTheScoresOfDamagedCounts) {
  loadBook(books().main, {{"e2e4", 0xFFFFFFFFu, 2}, {"d2d4", 10, 0}});
  MoveList list;
  rankBookMoves(books(), list);
  EXPECT_EQ(moveListText(list), "e2e4 d2d4");
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.scores[0], INT32_MAX);
  EXPECT_EQ(list.scores[1], 811647015);

  // Black's view of the same counts is as far below 0.
  setPosition(AFTER_E4_FEN);
  loadBook(books().main, {{"e7e5", 0xFFFFFFFFu, 2}, {"c7c5", 150, 150}});
  rankBookMoves(books(), list);
  EXPECT_EQ(moveListText(list), "c7c5 e7e5");
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.scores[1], INT32_MIN);
}

}  // namespace
