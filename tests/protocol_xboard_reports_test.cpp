/*
 * Checks the three text formatters against exact strings built from small inputs. line turns move
 * texts and a score into a PrincipalVariation. Each ThinkingReport is read as the outputs show:
 * its first value printed divided by ten (1234 shows as 123), then depth, selective depth, nodes
 * and bound.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "protocol/xboard_reports.h"
#include "support/move_strings.h"

namespace {

PrincipalVariation line(std::initializer_list<const char*> moves, int32_t score, bool terminal = false) {
  PrincipalVariation pv{};
  // Moves go into pv in the order given, with pvLength counting them.
  for (const char* move : moves) pv.pv[pv.pvLength++] = moveOf(move);
  pv.pvScore = score;
  pv.terminal = terminal;
  return pv;
}

const ThinkingReport REPORT{1234, 7, 12, 45678, 3};

TEST(XBoardThinkingLine, ColumnsAreRightAlignedAndEveryMoveIsFollowedByASpace) {
  EXPECT_EQ(xboardThinkingLine(REPORT, line({"e2e4", "e7e5"}, 35)), " 7    35    123     45678 e2e4 e7e5 ");
}

TEST(XBoardThinkingLine, ShowsMateScoresRawAndMarksAFinalScore) {
  // A final score ends the line with "!" and no space after it; in these lines mate scores stay
  // plain numbers.
  EXPECT_EQ(xboardThinkingLine({9, 3, 3, 120, 3}, line({"a1a8"}, 29999, true)), " 3 29999      0       120 a1a8 !");
  EXPECT_EQ(xboardThinkingLine({0, 1, 1, 0, 3}, line({}, -5)), " 1    -5      0         0 ");
}

TEST(XBoardThinkingLine, WideValuesPushTheColumnsApart) {
  // Values wider than their column are written whole, one space apart.
  EXPECT_EQ(xboardThinkingLine({123456789, 42, 50, 12345678901ull, 3}, line({"g1f3"}, -12345)),
            "42 -12345 12345678 12345678901 g1f3 ");
}

TEST(ConsoleThinkingLine, AddsDepthsAndBoundMark) {
  EXPECT_EQ(consoleThinkingLine(REPORT, line({"e2e4", "e7e5"}, 35)), " 7    35    123     45678 ( 7/12) = e2e4 e7e5 ");
}

TEST(ConsoleThinkingLine, MarksEachBound) {
  struct Case {
    int32_t bound;
    const char* mark;
  };
  // Bound 1 gives "-", 3 gives "=", and 0, 2 and 4 give "+".
  for (Case c : {Case{1, "- "}, Case{2, "+ "}, Case{3, "= "}, Case{4, "+ "}, Case{0, "+ "}}) {
    ThinkingReport report{0, 2, 4, 10, c.bound};
    EXPECT_EQ(consoleThinkingLine(report, line({"d2d4"}, 0)),
              std::string(" 2     0      0        10 ( 2/ 4) ") + c.mark + "d2d4 ")
        << c.bound;
  }
}

TEST(ConsoleThinkingLine, ShowsMovesToMateInPlaceOfAMateScore) {
  struct Case {
    int32_t score;
    const char* text;
  };
  // Moves to mate: (30001 - |score|) / 2, rounded down with the score's sign.
  for (Case c : {Case{29999, "#1"}, Case{29998, "#1"}, Case{29997, "#2"}, Case{-29998, "#-2"}, Case{-29997, "#-2"},
                 Case{-29996, "#-3"}, Case{29600, "#200"}}) {
    // For example, -29996 gives 5 / 2 = 2.5, rounded down with the sign to -3, and 29600 gives 401
    // / 2, so 200. The text follows four spaces and is not right-aligned.
    EXPECT_EQ(consoleThinkingLine({500, 5, 9, 777, 3}, line({"h7h8q"}, c.score, true)),
              std::string(" 5    ") + c.text + "     50       777 ( 5/ 9) = h7h8q !")
        << c.score;
  }
  // 29599 is the highest score that is no mate score.
  EXPECT_EQ(consoleThinkingLine({500, 5, 9, 777, 3}, line({"h7h8q"}, 29599)),
            " 5 29599     50       777 ( 5/ 9) = h7h8q ");
}

TEST(XBoardStatisticsBlock, ShowsSharesAndSpeedOfTheSearch) {
  SearchCounters totals{};
  totals.nodes = 200000;
  totals.qNodes = 50000;
  totals.nullMoveNodes = 20000;
  totals.failHighs = 1000;
  totals.failHighsFirst = 900;
  totals.betaEfficiency = 850.0;
  totals.ttHits = 300;
  totals.ttMisses = 700;
  totals.tbHits = 5;
  // Shares are of all nodes (50000 of 200000 is 25.0%); failHigh1 and beta efficiency are of the
  // fail highs (900 and 850.0 of 1000); TT hits are of hits plus misses (300 of 1000); 200000
  // nodes in 1.5 s give 133 kNodes.
  EXPECT_EQ(statisticsBlock(totals, 1500),
            "time: 1.50s totalNodes: 200000.000000  qNodes   : 25.0%   NM-Nodes : 10.0%   TB-Hits      5  nps : 133 "
            "kNodes\r\n"
            "failHigh1: 90.0%    TT-Hits: 30.0%\r\n"
            "BetaEfficency:85.0%\r\n");
}

TEST(XBoardStatisticsBlock, StaysDefinedWithoutNodesOrTime) {
  EXPECT_EQ(
      statisticsBlock(SearchCounters{}, 0),
      "time: 0.00s totalNodes:  0.000000  qNodes   : 0.0%   NM-Nodes : 0.0%   TB-Hits      0  nps :   0 kNodes\r\n"
      "failHigh1: 0.0%    TT-Hits: 0.0%\r\n"
      "BetaEfficency:0.0%\r\n");
}

}  // namespace
