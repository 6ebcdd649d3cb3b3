/*
 * Checks the UCI text builders as pure functions: score, summary, best move, principal variation,
 * current move and hash fill lines. Each is compared with an exact string, so spacing and field
 * order are fixed.
 */
#include <gtest/gtest.h>

#include "protocol/uci_lines.h"
#include "support/move_strings.h"

namespace {

// Builds a line from coordinate moves in the given order, with pvLength counting them and pvScore
// set.
PrincipalVariation lineOf(std::initializer_list<const char*> moves, int32_t score) {
  PrincipalVariation pv{};
  for (const char* text : moves) pv.pv[pv.pvLength++] = moveOf(text);
  pv.pvScore = score;
  return pv;
}

// 29999 and 29998 both give mate 1 and 29997 gives mate 2, so each move to mate covers two score
// steps. 29601 still reads as mate 200 while 29600 prints as centipawns, and negative scores
// mirror this.
TEST(UciScore, MateScoresBecomeMovesToMate) {
  const struct {
    int32_t score;
    const char* text;
  } cases[] = {
      {29999, " score mate 1"},     {29998, " score mate 1"},   {29997, " score mate 2"},   {-29998, " score mate -1"},
      {-29999, " score mate -1"},   {-29996, " score mate -2"}, {29601, " score mate 200"}, {29600, " score cp 29600"},
      {-29600, " score cp -29600"}, {0, " score cp 0"},         {-35, " score cp -35"},
  };
  for (const auto& c : cases) EXPECT_EQ(uciScore(c.score), c.text) << c.score;
}

// nps is nodes per millisecond times 1000: 100000 * 1000 / 250 = 400000. Time 0 gives nps 0.
TEST(UciLines, SummaryLineWithNodesPerSecond) {
  EXPECT_EQ(summaryLine(7, 12, 250, 100000), "info depth 7 seldepth 12 time 250 nodes 100000 nps 400000");
  EXPECT_EQ(summaryLine(1, 1, 0, 20), "info depth 1 seldepth 1 time 0 nodes 20 nps 0");
  EXPECT_EQ(summaryLine(30, 40, 5000000000LL, 18000000000000ULL),
            "info depth 30 seldepth 40 time 5000000000 nodes 18000000000000 nps 3600000");
}

TEST(UciLines, BestMoveLineWithAndWithoutPonderMove) {
  EXPECT_EQ(bestMoveLine(moveOf("e2e4"), moveOf("e7e5")), "bestmove e2e4 ponder e7e5");
  // NO_MOVE drops the ponder field, and a promotion piece follows as a lowercase letter.
  EXPECT_EQ(bestMoveLine(moveOf("e7e8q"), NO_MOVE), "bestmove e7e8q");
  EXPECT_EQ(bestMoveLine(moveOf("b2a1n"), moveOf("h1h2")), "bestmove b2a1n ponder h1h2");
}

TEST(UciLines, PrincipalVariationLines) {
  PrincipalVariation pv = lineOf({"e2e4", "e7e5", "g1f3"}, 35);
  SearchProgress progress{9, 14, 123456, 98765};
  EXPECT_EQ(pvInfoLine(1250, progress, 0, 0, pv),
            "info time 1250 depth 9 seldepth 14 nodes 123456 nps 98765 tbhits 0 score cp 35 pv e2e4 e7e5 g1f3");
  EXPECT_EQ(pvInfoLine(1250, progress, 17, 2, lineOf({"a7a8r"}, -29996)),
            "info time 1250 depth 9 seldepth 14 nodes 123456 nps 98765 tbhits 17 score mate -2 multipv 2 pv a7a8r");
}

TEST(UciLines, CurrentMoveLine) {
  EXPECT_EQ(currentMoveLine(moveOf("g1f3"), 3, {6, 9, 4000000000ULL, 2000000}, 512),
            "info currmove g1f3 currmovenumber 3 depth 6 seldepth 9 nodes 4000000000 nps 2000000 hashfull 512");
}

// The cases fit the first count times 1000 over the sum of both plus one: 250 * 1000 / 1000 = 250,
// while 1000000 * 1000 / 1000001 truncates to 999.
TEST(UciLines, HashfullIsTheHitRateInPermille) {
  EXPECT_EQ(hashfullPermille(0, 0), 0);
  EXPECT_EQ(hashfullPermille(1, 0), 500);
  EXPECT_EQ(hashfullPermille(999, 0), 999);
  EXPECT_EQ(hashfullPermille(250, 749), 250);
  EXPECT_EQ(hashfullPermille(1000000, 0), 999);
  EXPECT_EQ(hashfullPermille(0, 1000000), 0);
}

}  // namespace
