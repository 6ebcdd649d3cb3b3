/*
 * Tests how a book move is chosen from the main book, using the BookTest fixture's engine with
 * books loaded from move and points lists. A move's score is the mover's share of the points, and
 * book_mix 0 makes that share the plain fraction. The threshold is book_min_percent, lowered for
 * Black by book_white_advantage, and a move is played only when its score is strictly above it.
 * chooseBookMove also fills engine->bookMoves best first, and bookOffset reads that list to
 * penalise root moves below the threshold.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "board/move_text.h"
#include "book/book_moves.h"
#include "config/params.h"
#include "support/book_fixture.h"
#include "support/move_strings.h"

namespace {

// With book_mix 0 and 300 games the mover's score is the plain fraction.
constexpr uint32_t GAMES = 300;

struct ThresholdCase {
  const char* what;
  const char* fen;
  int32_t minPercent;
  const char* move;
  // The rest of the GAMES go to Black.
  uint32_t whitePoints;  // of GAMES
  bool taken;
};

TEST_F(BookTest, AMoveIsPlayedOnlyAboveTheThreshold) {
  const ThresholdCase cases[] = {
      {"White: 48.33 > 48", START_FEN, 48, "e2e4", 145, true},
      // 0.48 * 2^30 is truncated to 47.99999995 percent.
      {"White: 0.48 falls below 48", START_FEN, 48, "e2e4", 144, false},
      {"White: exactly 50 is not above 50", START_FEN, 50, "e2e4", 150, false},
      {"White: 50.33 > 50", START_FEN, 50, "e2e4", 151, true},
      // Black's threshold is lowered by book_white_advantage 3 to 45.
      {"Black: 46 > 45", AFTER_E4_FEN, 48, "e7e5", 162, true},
      {"Black: 44 < 45", AFTER_E4_FEN, 48, "e7e5", 168, false},
      {"Black: exactly 50 is not above 53 - 3", AFTER_E4_FEN, 53, "e7e5", 150, false},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.what);
    registerParameters();
    params::book_mix = 0;
    params::book_min_percent = c.minPercent;
    setPosition(c.fen);
    // White gets whitePoints and Black the rest, so in the first Black case 300 - 162 = 138 points
    // gives Black 46 percent.
    loadBook(books().main, {{c.move, c.whitePoints, int32_t(GAMES - c.whitePoints)}});
    BookChoice choice = chooseBookMove(*engine);
    // The single book move is listed whether it is played or not.
    EXPECT_EQ(engine->bookMoves.count, 1);
    EXPECT_EQ(moveToText(choice.move), c.taken ? c.move : moveToText(NO_MOVE));
    if (c.taken) {
      EXPECT_EQ(choice.score, engine->bookMoves.scores[0]);
    }
  }
}

TEST_F(BookTest, ThresholdIsLowerForBlackByTheWhiteAdvantage) {
  // The default threshold is 48 for White; after e4 Black's is 48 - 3 = 45.
  EXPECT_EQ(bookThreshold(root()), 48.0);
  setPosition(AFTER_E4_FEN);
  EXPECT_EQ(bookThreshold(root()), 45.0);
  params::book_white_advantage = 10;
  params::book_min_percent = 55;
  // Here 55 - 10 gives Black's 45 again.
  EXPECT_EQ(bookThreshold(root()), 45.0);
}

TEST_F(BookTest, TheWellScoredMoveOfTheExampleIsChosen) {
  loadBook(books().main, {{"e2e4", 10, 0}, {"d2d4", 0, 10}});
  BookChoice choice = chooseBookMove(*engine);
  EXPECT_EQ(moveToText(choice.move), "e2e4");
  // With the default book_mix a 10-0 record does not score 100 percent; the score is on the scale
  // where 2^30 is 100 percent.
  EXPECT_EQ(choice.score, 811647015);  // 75.6 percent
  // d2d4 stays on the list although White scored nothing with it.
  EXPECT_EQ(moveListText(engine->bookMoves), "e2e4 d2d4");
}

TEST_F(BookTest, WithoutRandomTheBestMoveIsChosen) {
  params::book_mix = 0;
  // Generation order a2a3, e2e4, g1f3; all above 48 percent.
  loadBook(books().main, {{"a2a3", 150, 150}, {"e2e4", 160, 140}, {"g1f3", 200, 100}});
  // Five calls show that without book_random the choice does not vary.
  for (int i = 0; i < 5; i++) {
    BookChoice choice = chooseBookMove(*engine);
    EXPECT_EQ(moveToText(choice.move), "g1f3");
    EXPECT_EQ(choice.score, engine->bookMoves.scores[0]);
  }
}

TEST_F(BookTest, WithRandomOnlyMovesAboveTheThresholdAreChosen) {
  params::book_mix = 0;
  params::book_random = true;
  // Above 48: g1f3 and e2e4; a2a3 is below.
  loadBook(books().main, {{"a2a3", 100, 200}, {"e2e4", 160, 140}, {"g1f3", 200, 100}});
  bool seen[2] = {false, false};
  for (int i = 0; i < 200; i++) {
    BookChoice choice = chooseBookMove(*engine);
    // The list is ordered by score, not by load or generation order.
    ASSERT_EQ(moveListText(engine->bookMoves), "g1f3 e2e4 a2a3");
    std::string move = moveToText(choice.move);
    ASSERT_TRUE(move == "g1f3" || move == "e2e4") << move;
    // The index is 0 for g1f3 and 1 for e2e4, matching their places on the list, so the score
    // check below uses the same index.
    seen[move == "e2e4"] = true;
    EXPECT_EQ(choice.score, engine->bookMoves.scores[move == "e2e4"]);
  }
  // Two coin flips in 200 that always fall one way are all but impossible.
  EXPECT_TRUE(seen[0] && seen[1]);

  // A single move above the threshold is taken whatever the coin says,
  // whether a move below it follows or none.
  loadBook(books().main, {{"a2a3", 100, 200}, {"g1f3", 200, 100}});
  for (int i = 0; i < 20; i++) EXPECT_EQ(moveToText(chooseBookMove(*engine).move), "g1f3");
  loadBook(books().main, {{"g1f3", 200, 100}});
  for (int i = 0; i < 20; i++) EXPECT_EQ(moveToText(chooseBookMove(*engine).move), "g1f3");
}

TEST_F(BookTest, NoBookMoveWithoutBookPositionsAboveTheThreshold) {
  // With an empty book there is no move and the list is emptied.
  EXPECT_EQ(chooseBookMove(*engine).move, NO_MOVE);
  EXPECT_EQ(engine->bookMoves.count, 0);

  // Listed, but at most 47 percent: the list keeps them.
  loadBook(books().main, {{"e2e4", 0, 10}, {"d2d4", 140, 160}});
  EXPECT_EQ(chooseBookMove(*engine).move, NO_MOVE);
  EXPECT_EQ(moveListText(engine->bookMoves), "d2d4 e2e4");
}

TEST_F(BookTest, OnlyTheOpeningAndMiddlegameUseTheBook) {
  struct PhaseCase {
    const char* fen;
    int phase;
  };
  const PhaseCase cases[] = {
      {START_FEN, 0},
      {"rnb1k2r/8/8/8/8/8/4P3/RNB1K2R w - - 0 1", 1},
      {"r3k2r/8/8/8/8/8/4P3/R3K2R w - - 0 1", 2},
      {"4k3/8/8/8/8/8/4P3/R3K3 w - - 0 1", 3},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.fen);
    setPosition(c.fen);
    ASSERT_EQ(root().phase, c.phase);
    loadBook(books().main, {{"e2e4", 300, 0}});
    // The count is preset to 3, so a list left unreset would show up in the checks below.
    engine->bookMoves.count = 3;
    BookChoice choice = chooseBookMove(*engine);
    // Only phases 0 and 1 use the book; in later phases the list is cleared to 0 entries.
    bool bookPhase = c.phase <= 1;
    EXPECT_EQ(moveToText(choice.move), bookPhase ? "e2e4" : moveToText(NO_MOVE));
    EXPECT_EQ(engine->bookMoves.count, bookPhase ? 1 : 0);
  }
}

TEST_F(BookTest, RootMovesBelowTheThresholdGetAnOffset) {
  params::book_mix = 0;
  params::book_min_percent = 50;
  // Percentages 60, exactly 50, 48 and 25 (g1f3 below the rest).
  loadBook(books().main, {{"e2e4", 180, 120}, {"d2d4", 150, 150}, {"c2c4", 144, 156}, {"g1f3", 75, 225}});
  // This call fills engine->bookMoves, which bookOffset reads.
  chooseBookMove(*engine);
  ASSERT_EQ(moveListText(engine->bookMoves), "e2e4 d2d4 c2c4 g1f3");
  struct OffsetCase {
    const char* move;
    int32_t offset;
  };
  const OffsetCase cases[] = {
      {"e2e4", 0},     // above the threshold
      {"d2d4", 0},     // at the threshold: not below it
      {"c2c4", -16},   // trunc(0.4799999995 * 800 - 400) = trunc(-16.0000004)
      {"g1f3", -200},  // 0.25 * 800 - 400
      {"b1c3", 0},     // not a book move
  };
  for (const OffsetCase& c : cases) EXPECT_EQ(bookOffset(*engine, moveOf(c.move)), c.offset) << c.move;
  engine->bookMoves.count = 0;
  // With an empty list even g1f3 gets no offset.
  EXPECT_EQ(bookOffset(*engine, moveOf("g1f3")), 0);
}

TEST_F(BookTest, BlacksOffsetFollowsBlacksThreshold) {
  setPosition(AFTER_E4_FEN);
  params::book_mix = 0;
  // Black's percentages 46 (above 45) and 44 (below).
  loadBook(books().main, {{"e7e5", 162, 138}, {"c7c5", 168, 132}});
  // e7e5 is played because Black's 46 percent is above 45.
  EXPECT_EQ(moveToText(chooseBookMove(*engine).move), "e7e5");
  EXPECT_EQ(bookOffset(*engine, moveOf("e7e5")), 0);
  // c7c5 gives Black 132 of 300 points, 44 percent, which is below Black's threshold of 45.
  EXPECT_EQ(bookOffset(*engine, moveOf("c7c5")), -48);  // trunc(-48.0000004)
}

}  // namespace
