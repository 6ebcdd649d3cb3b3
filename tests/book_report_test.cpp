/*
 * Checks the text reports of book moves. singleBookReport lists each book move of the root
 * position with its score and game count. bookReport lists the mixed score from both books, and
 * every line ends in CR LF. The fixture loads a main and a learn book around the start position.
 * Moves appear in generation order, a move found in either book is listed once, and neither report
 * changes the root board's FEN or hash.
 */
#include "book/book_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/book_fixture.h"

namespace {

class BookReportTest : public BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    // Generation order h2h3, e2e4, d2d4, c2c4, g1f3; a2a3 is in no book.
    loadBook(books().main, {{"h2h3", 0, 10}, {"e2e4", 10, 0}, {"d2d4", 0, 0}});
    // In the learn book, e2e4 has 300 games, so its learn score is close to the plain fraction
    // 0.5.
    loadBook(books().learn, {{"g1f3", 1, 0}, {"e2e4", 150, 150}});
  }
};

TEST_F(BookReportTest, OneBookListsScoreAndGamesInGenerationOrder) {
  EXPECT_EQ(singleBookReport(books().main),
            "h2h3 = 0.180261 (10)\r\n"
            "e2e4 = 0.812381 (10)\r\n"
            "d2d4 = 0.530000 (0)\r\n");
  EXPECT_EQ(singleBookReport(books().learn),
            "e2e4 = 0.500000 (300)\r\n"
            "g1f3 = 0.495075 (1)\r\n");
}

TEST_F(BookReportTest, BothBooksListWhitesMixedScore) {
  // e2e4: 0.2 * 0.5 + 0.8 * 0.812381; g1f3: 0.2 * 0.495075 + 0.8 * 0.53.
  EXPECT_EQ(bookReport(books()),
            "h2h3 = 0.250209 \r\n"
            "e2e4 = 0.749905 \r\n"
            "d2d4 = 0.530000 \r\n"
            "g1f3 = 0.523015 \r\n");
}

TEST_F(BookReportTest, ReportsWithoutBookMovesSaySo) {
  setPosition(AFTER_E4_FEN);
  EXPECT_EQ(singleBookReport(books().main), "No moves in book !\r\n");
  EXPECT_EQ(singleBookReport(books().learn), "No moves in book !\r\n");
  EXPECT_EQ(bookReport(books()), "No moves in book !\r\n");
}

TEST_F(BookReportTest, ReportsLeaveTheRootPositionAsItWas) {
  std::string fen = root().toFen();
  uint64_t hash = root().hash;
  bookReport(books());
  singleBookReport(books().main);
  EXPECT_EQ(root().toFen(), fen);
  EXPECT_EQ(root().hash, hash);
}

TEST_F(BookReportTest, PromotionsAreWrittenWithTheirPieceLetter) {
  setPosition("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
  loadBook(books().main, {{"e7e8n", 3, 1}});
  EXPECT_EQ(singleBookReport(books().main), "e7e8n = 0.528443 (4)\r\n");
}

}  // namespace
