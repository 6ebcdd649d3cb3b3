/*
 * Checks how opening lines and opening files are read into Opening records. Single lines go
 * through parseOpeningLine against a table of accepted and rejected inputs; files go through
 * readOpenings, including its error text; and the default openings file is checked for count, line
 * length and uniqueness.
 */
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/move_text.h"
#include "match/openings.h"
#include "support/temp_files.h"

namespace {

// Joins the coordinate text of each move with single spaces, so an opening that holds only a
// position gives an empty string.
std::string movesText(const Opening& opening) {
  std::string text;
  for (Move move : opening.moves) text.append(text.empty() ? "" : " ").append(moveToText(move));
  return text;
}

struct LineCase {
  const char* line;
  bool accepted;
  const char* fen;
  const char* moves;
};

// Move lines start from START_FEN and skip move numbers and results such as "*" or "1/2-1/2"; a
// FEN line yields no moves.
const LineCase LINE_CASES[] = {
    {"e2e4 e7e5 g1f3", true, START_FEN, "e2e4 e7e5 g1f3"},
    {"1. e4 e5 2. Nf3 Nc6 3.Bb5 *", true, START_FEN, "e2e4 e7e5 g1f3 b8c6 f1b5"},
    {"1. d4 Nf6 2. c4 e6 1/2-1/2", true, START_FEN, "d2d4 g8f6 c2c4 e7e6"},
    {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2", true,
     "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2", ""},
    // EPD: four fields and operations; the counters default to 0 and 1.
    {"4k3/8/8/8/8/8/4P3/4K3 b - - bm Kd7; id \"x\";", true, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", ""},
    {"e2e4 e7e5 e4e5", false, "", ""},  // a pawn cannot take straight ahead
    {"e2e5", false, "", ""},
    {"Nf6", false, "", ""},
    {"rnbqkbnr/pppppppp w", false, "", ""},
    {"8/8/8/8/8/8/8/8 w - - 0 1", false, "", ""},  // no kings
};

TEST(MatchOpenings, ReadsPositionsAndMoveLines) {
  for (const LineCase& c : LINE_CASES) {
    Opening opening;
    ASSERT_EQ(parseOpeningLine(c.line, opening), c.accepted) << c.line;
    if (!c.accepted) continue;
    EXPECT_EQ(opening.fen, c.fen) << c.line;
    EXPECT_EQ(movesText(opening), c.moves) << c.line;
  }
}

TEST(MatchOpenings, FileSkipsCommentsAndNamesTheBadLine) {
  TempDirectory directory;
  // Lines starting with "#" or ";", blank lines and carriage returns before the newline are
  // skipped, so exactly two openings are read.
  std::string good = directory.write("good.txt", "# openings\n\ne2e4 c7c5\n; more\r\nd2d4 d7d5\r\n");
  std::vector<Opening> openings;
  std::string error;
  ASSERT_TRUE(readOpenings(good, openings, error)) << error;
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_EQ(movesText(openings[1]), "d2d4 d7d5");

  std::string bad = directory.write("bad.txt", "e2e4\n\nd2d4 d7d4\n");
  EXPECT_FALSE(readOpenings(bad, openings, error));
  EXPECT_EQ(error, bad + ":3: not a position or a legal move line");
  // A file with no opening in it fails, as does a path that cannot be opened.
  EXPECT_FALSE(readOpenings(directory.write("empty.txt", "# nothing\n"), openings, error));
  EXPECT_FALSE(readOpenings(directory.path() + "/missing.txt", openings, error));
}

// The shipped file: fifty legal eight-ply lines, all different.
TEST(MatchOpenings, DefaultFileHoldsFiftyDistinctLines) {
  std::vector<Opening> openings;
  std::string error;
  ASSERT_TRUE(readOpenings(ORVANE_SOURCE_DIR "/match/openings/default.txt", openings, error)) << error;
  ASSERT_EQ(openings.size(), 50u);
  for (size_t i = 0; i < openings.size(); i++) {
    EXPECT_EQ(openings[i].moves.size(), 8u);
    for (size_t j = 0; j < i; j++) EXPECT_NE(movesText(openings[i]), movesText(openings[j]));
  }
}

}  // namespace
