#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "search/score.h"
#include "search/tablebases.h"
#include "support/file_contents.h"
#include "support/temp_files.h"

namespace {

// The 3-piece tables of Debian's gaviotatb package, one folder per compression
// scheme; the library reads the 4th.
constexpr const char* TABLE_DIRECTORY = "/usr/share/gaviotatb/gtb4";
constexpr const char* TABLE_ROOT = "/usr/share/gaviotatb";
constexpr const char* MISSING_DIRECTORY = "/nonexistent/tablebases";

// White mates in one ply (Qc8#), the test position of the set-up order.
constexpr const char* MATE_IN_ONE = "k7/8/1K6/8/8/8/8/2Q5 w - - 0 1";
constexpr int MATE_IN_ONE_VALUE = 126;

bool probeFen(const std::string& fen, int& v) {
  Board board;
  EXPECT_TRUE(board.setFen(fen)) << fen;
  return probeTablebase(board, v);
}

// Wins in d plies (odd) score one below the mate given at ply p + d; losses in
// d plies (even) score as the mate received at ply p + d.
TEST(TablebaseValueTest, ScoresFollowTheMateDistanceAtEveryPly) {
  for (int ply : {0, 1, 2, 7, 58}) {
    for (int plies = 1; plies <= 251; plies += 2)
      EXPECT_EQ(tbScore(tbWinValue(plies), ply), MATE_SCORE - (ply + plies) - 1) << plies << " at " << ply;
    for (int plies = 0; plies <= 250; plies += 2)
      EXPECT_EQ(tbScore(tbLossValue(plies), ply), (ply + plies) - MATE_SCORE) << plies << " at " << ply;
  }
}

TEST(TablebaseValueTest, ValuesStayInTheSignedByteRangeAndClampFarMates) {
  struct Case {
    int plies, win, loss;
  };
  const Case cases[] = {
      {0, 126, -126}, {1, 126, -126}, {2, 125, -125}, {3, 125, -125}, {249, 2, -2},  {250, 1, -1},
      {251, 1, -1},   {252, 1, -1},   {253, 1, -1},   {254, 1, -1},   {1000, 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tbWinValue(c.plies), c.win) << c.plies;
    EXPECT_EQ(tbLossValue(c.plies), c.loss) << c.plies;
  }
}

TEST(TablebaseValueTest, ScoreTableAtItsEnds) {
  EXPECT_EQ(tbScore(126, 1), 29997);
  EXPECT_EQ(tbScore(1, 1), 29747);
  EXPECT_EQ(tbScore(1, 58), 29690);  // a clamped win still counts as a mate score
  EXPECT_EQ(tbScore(-1, 1), -29749);
  EXPECT_EQ(tbScore(-126, 1), -29999);
  EXPECT_EQ(tbScore(-1, 58), -29692);
  EXPECT_EQ(tbScore(0, 5), 0);
  EXPECT_TRUE(isMateScore(tbScore(1, 58)));
  EXPECT_TRUE(isMateScore(tbScore(-1, 58)));
}

#ifdef ORVANE_HAVE_GAVIOTA

// The library's state is process-wide: every test starts and ends with no
// tables registered and no cache.
class TablebaseSetUp : public testing::Test {
 protected:
  void SetUp() override { closeTablebases(); }
  void TearDown() override { closeTablebases(); }

  // Registers tables with the library's report kept out of the test output.
  static int registerTables(const char* directory) {
    testing::internal::CaptureStderr();
    int pieces = initTablebases(directory);
    testing::internal::GetCapturedStderr();
    return pieces;
  }
  static bool mateInOneAnswers() {
    int v = 0;
    return probeFen(MATE_IN_ONE, v) && v == MATE_IN_ONE_VALUE;
  }
};

TEST_F(TablebaseSetUp, DebianTablesCoverThreePieces) {
  EXPECT_EQ(registerTables(TABLE_DIRECTORY), 3);
  EXPECT_EQ(maxPieces(), 3);
}

TEST_F(TablebaseSetUp, FolderOfSchemeSubfoldersFindsTheTables) { EXPECT_EQ(registerTables(TABLE_ROOT), 3); }

TEST_F(TablebaseSetUp, MissingOrEmptyDirectoryCoversNothing) {
  EXPECT_LE(registerTables(MISSING_DIRECTORY), 0);
  EXPECT_EQ(maxPieces(), 0);
  EXPECT_EQ(registerTables(""), 0);
  EXPECT_EQ(maxPieces(), 0);
}

TEST_F(TablebaseSetUp, ReportGoesToStandardErrorOnly) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  initTablebases(TABLE_DIRECTORY);
  setTablebaseCache(1);
  std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_NE(error, "");
}

// The library would refuse the table for good after a probe made before its
// cache exists; a probe before both set-up calls must not reach it.
TEST_F(TablebaseSetUp, ProbesWaitForTheCache) {
  ASSERT_EQ(registerTables(TABLE_DIRECTORY), 3);
  int v = 0;
  EXPECT_FALSE(probeFen(MATE_IN_ONE, v));
  setTablebaseCache(1);
  EXPECT_TRUE(mateInOneAnswers());
}

TEST_F(TablebaseSetUp, CacheMayComeBeforeTheTables) {
  setTablebaseCache(1);
  int v = 0;
  EXPECT_FALSE(probeFen(MATE_IN_ONE, v));
  ASSERT_EQ(registerTables(TABLE_DIRECTORY), 3);
  EXPECT_TRUE(mateInOneAnswers());
}

TEST_F(TablebaseSetUp, RepeatedSetUpKeepsProbing) {
  ASSERT_EQ(registerTables(TABLE_DIRECTORY), 3);
  setTablebaseCache(1);
  EXPECT_TRUE(mateInOneAnswers());
  setTablebaseCache(4);
  EXPECT_TRUE(mateInOneAnswers());
  ASSERT_EQ(registerTables(TABLE_DIRECTORY), 3);
  EXPECT_TRUE(mateInOneAnswers());
  // The cache still holds the blocks, yet no table is registered any more.
  EXPECT_LE(registerTables(MISSING_DIRECTORY), 0);
  EXPECT_FALSE(mateInOneAnswers());
  ASSERT_EQ(registerTables(TABLE_ROOT), 3);
  setTablebaseCache(2);
  EXPECT_TRUE(mateInOneAnswers());
}

// A directory holding the KRK table alone.
std::string rookTableOnly(const TempDirectory& directory) {
  const std::string name = "krk.gtb.cp4";
  directory.write(name, readWholeFile(std::string(TABLE_DIRECTORY) + "/" + name));
  return directory.path();
}

TEST_F(TablebaseSetUp, NewTablesReplaceTheCachedOnes) {
  ASSERT_EQ(registerTables(TABLE_DIRECTORY), 3);
  setTablebaseCache(1);
  ASSERT_TRUE(mateInOneAnswers());
  TempDirectory directory;
  ASSERT_EQ(registerTables(rookTableOnly(directory).c_str()), 3);
  int v = 0;
  EXPECT_FALSE(probeFen(MATE_IN_ONE, v));  // KQK was cached but is gone
  EXPECT_TRUE(probeFen("k7/8/1K6/8/8/8/8/7R w - - 0 1", v));
  EXPECT_EQ(v, MATE_IN_ONE_VALUE);
}

TEST_F(TablebaseSetUp, CloseStopsProbing) {
  ASSERT_EQ(registerTables(TABLE_DIRECTORY), 3);
  setTablebaseCache(1);
  ASSERT_TRUE(mateInOneAnswers());
  closeTablebases();
  EXPECT_EQ(maxPieces(), 0);
  EXPECT_FALSE(mateInOneAnswers());
}

class TablebaseProbe : public TablebaseSetUp {
 protected:
  void SetUp() override {
    closeTablebases();
    ASSERT_EQ(registerTables(TABLE_DIRECTORY), 3);
    setTablebaseCache(1);
  }
};

// Mate distances counted by hand; the scores are tbScore at plies 1, 2 and 7.
TEST_F(TablebaseProbe, PositionsGiveTheirTableScores) {
  struct Case {
    const char* fen;
    int v;
    int scores[3];
    const char* why;
  };
  const Case cases[] = {
      {MATE_IN_ONE, 126, {29997, 29996, 29991}, "KQK: Qc8# in 1 ply"},
      {"k1Q5/8/1K6/8/8/8/8/8 b - - 0 1", -126, {-29999, -29998, -29993}, "KQK: checkmated, 0 plies"},
      {"k7/7Q/1K6/8/8/8/8/8 b - - 0 1", -125, {-29997, -29996, -29991}, "KQK: Kb8 forced, Qb7# after 2 plies"},
      {"k7/7Q/1K6/8/8/8/8/8 w - - 0 1", 126, {29997, 29996, 29991}, "KQK: Qb7# in 1 ply"},
      {"8/8/8/8/8/1k6/7q/K7 w - - 0 1", -125, {-29997, -29996, -29991}, "KQK for black: Kb1 forced, Qb2#"},
      {"8/8/8/8/8/1k6/7q/K7 b - - 0 1", 126, {29997, 29996, 29991}, "KQK for black: Qb2# in 1 ply"},
      {"k7/8/1K6/8/8/8/8/7R w - - 0 1", 126, {29997, 29996, 29991}, "KRK: Rh8# in 1 ply"},
      {"k7/8/1K6/8/8/8/8/7R b - - 0 1", -125, {-29997, -29996, -29991}, "KRK: Kb8 forced, Rh8# after 2 plies"},
      {"k6R/8/1K6/8/8/8/8/8 b - - 0 1", -126, {-29999, -29998, -29993}, "KRK: checkmated, 0 plies"},
      {"k7/8/2K5/8/8/8/8/7R w - - 0 1", 125, {29995, 29994, 29989}, "KRK: no mate in 1; Kb6 Kb8 Rh8# in 3 plies"},
      {"k7/2P5/1K6/8/8/8/8/8 w - - 0 1", 126, {29997, 29996, 29991}, "KPK: c8=Q# in 1 ply"},
      {"8/8/8/8/8/1k6/2p5/K7 b - - 0 1", 126, {29997, 29996, 29991}, "KPK for black: c1=Q# in 1 ply"},
      {"k7/1Q6/8/8/8/8/8/2K5 b - - 0 1", 0, {0, 0, 0}, "KQK: Kxb7 takes the undefended queen"},
      {"k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", 0, {0, 0, 0}, "KQK: stalemate"},
      {"8/8/3k4/8/8/3KB3/8/8 w - - 0 1", 0, {0, 0, 0}, "KBK: no mating material"},
  };
  for (const Case& c : cases) {
    int v = 999;
    ASSERT_TRUE(probeFen(c.fen, v)) << c.why;
    EXPECT_EQ(v, c.v) << c.why;
    const int plies[3] = {1, 2, 7};
    for (int i = 0; i < 3; i++) EXPECT_EQ(tbScore(v, plies[i]), c.scores[i]) << c.why << " at ply " << plies[i];
  }
}

// Squares reflected along the a1-h8 diagonal leave pawnless tables unchanged;
// this pawn position is a mate in 1 only with files and ranks kept apart.
TEST_F(TablebaseProbe, ReflectedPawnPositionIsNoMateInOne) {
  int v = 0;
  ASSERT_TRUE(probeFen("8/8/8/8/8/6P1/5K2/7k w - - 0 1", v));
  EXPECT_GT(v, 0);
  EXPECT_LT(v, MATE_IN_ONE_VALUE);
}

TEST_F(TablebaseProbe, CastlingRightsAreNotProbed) {
  int v = 0;
  EXPECT_FALSE(probeFen("r3k3/8/8/8/8/8/8/4K3 b q - 0 1", v));
  EXPECT_TRUE(probeFen("r3k3/8/8/8/8/8/8/4K3 b - - 0 1", v));
  EXPECT_GT(v, 0);
}

TEST_F(TablebaseProbe, MorePiecesThanTheTablesCoverAreNotProbed) {
  int v = 0;
  EXPECT_FALSE(probeFen("k7/8/1K6/8/8/8/8/6QR w - - 0 1", v));
}

#else

TEST(TablebaseStandInTest, NoTableEverApplies) {
  EXPECT_LE(initTablebases(TABLE_DIRECTORY), 0);
  setTablebaseCache(1);
  EXPECT_EQ(maxPieces(), 0);
  int v = 0;
  EXPECT_FALSE(probeFen(MATE_IN_ONE, v));
}

#endif

}  // namespace
