#include <gtest/gtest.h>

#include <cmath>

#include "match/elo.h"
#include "match/match_score.h"
#include "match/sprt.h"

namespace {

// Expected values worked out apart from the code, from the formulas in
// match/elo.h and match/sprt.h. For 60-20-20: s = 0.7, Elo = -400 log10(1/0.7 - 1)
// = 147.19; v = (60 0.3^2 + 20 0.2^2 + 20 0.7^2) / 100 = 0.158, margin =
// 1.959964 sqrt(0.158 / 100) = 0.077906, and the Elo of 0.777906 and 0.622094
// gives an error of (218.98 - 86.96) / 2 = 66.01.
struct EloCase {
  int64_t wins, draws, losses;
  double elo, error;
};

const EloCase ELO_CASES[] = {
    {60, 20, 20, 147.1907, 66.0134},
    {30, 50, 20, 34.8601, 48.4702},
    {1, 1, 1, 0.0, 561.2043},
};

TEST(MatchElo, EstimateAndErrorMatchHandComputedValues) {
  for (const EloCase& c : ELO_CASES) {
    EloEstimate estimate = estimateElo(c.wins, c.draws, c.losses);
    ASSERT_TRUE(estimate.valid);
    EXPECT_NEAR(estimate.elo, c.elo, 1e-3) << c.wins << "-" << c.draws << "-" << c.losses;
    EXPECT_NEAR(estimate.error, c.error, 1e-3) << c.wins << "-" << c.draws << "-" << c.losses;
  }
}

TEST(MatchElo, NoEstimateWithoutGamesOrForAPerfectScore) {
  EXPECT_FALSE(estimateElo(0, 0, 0).valid);
  EXPECT_FALSE(estimateElo(5, 0, 0).valid);
  EXPECT_FALSE(estimateElo(0, 0, 5).valid);
  // One game each way: the interval reaches 0 and 1.
  EloEstimate wide = estimateElo(1, 0, 1);
  ASSERT_TRUE(wide.valid);
  EXPECT_TRUE(std::isinf(wide.error));
}

TEST(MatchElo, ScoreAndEloAreInverse) {
  EXPECT_NEAR(expectedScore(0), 0.5, 1e-12);
  EXPECT_NEAR(expectedScore(400), 10.0 / 11.0, 1e-12);
  for (double elo : {-300.0, -5.0, 0.0, 5.0, 120.0}) EXPECT_NEAR(eloOfScore(expectedScore(elo)), elo, 1e-9);
}

// Values of the formula in sprt.h from a separate implementation (double
// precision, bisection to convergence). With many pairs the ratio comes close
// to the normal approximation N (s1 - s0) (2m - s0 - s1) / (2v): for
// [5, 20, 50, 30, 10], N = 115, m = 0.543478, v = 0.0578922, s0 = 0.5 and
// s1 = 0.507195 it gives 0.570.
struct LlrCase {
  Pentanomial pairs;
  double elo0, elo1, llr;
};

const LlrCase LLR_CASES[] = {
    {{{5, 20, 50, 30, 10}}, 0, 5, 0.551957},
    {{{10, 30, 50, 20, 5}}, 0, 5, -0.644838},
    {{{2, 3, 10, 3, 2}}, -5, 5, 0.0},  // a mean of exactly 0.5 between symmetric hypotheses
    {{{2, 3, 10, 3, 2}}, 0, 5, -0.007528},
};

TEST(MatchSprt, PentanomialLlrMatchesHandComputedValues) {
  for (const LlrCase& c : LLR_CASES) EXPECT_NEAR(pentanomialLlr(c.pairs, c.elo0, c.elo1), c.llr, 1e-5);
}

// A few pairs decide nothing however one-sided they are: seven drawn pairs
// have almost no variance, which would make a ratio built on the observed
// variance end the test at once. All draws lean to H0 (the mean 0.5 lies below
// the midpoint of s0 and s1); a sweep needs 207 pairs to cross 2.944.
TEST(MatchSprt, FewPairsDecideNothing) {
  EXPECT_EQ(pentanomialLlr(Pentanomial{}, 0, 5), 0);
  EXPECT_NEAR(pentanomialLlr(Pentanomial{{0, 0, 7, 0, 0}}, 0, 5), -0.096301, 1e-5);
  EXPECT_NEAR(pentanomialLlr(Pentanomial{{0, 0, 0, 0, 1}}, 0, 5), 0.014316, 1e-5);
  double upper = sprtBounds(0.05, 0.05).upper;
  EXPECT_LT(pentanomialLlr(Pentanomial{{0, 0, 0, 0, 206}}, 0, 5), upper);
  EXPECT_GT(pentanomialLlr(Pentanomial{{0, 0, 0, 0, 207}}, 0, 5), upper);
}

TEST(MatchSprt, WaldBounds) {
  SprtBounds even = sprtBounds(0.05, 0.05);
  EXPECT_NEAR(even.lower, -2.944439, 1e-6);
  EXPECT_NEAR(even.upper, 2.944439, 1e-6);
  SprtBounds uneven = sprtBounds(0.05, 0.10);
  EXPECT_NEAR(uneven.lower, -2.251292, 1e-6);
  EXPECT_NEAR(uneven.upper, 2.890372, 1e-6);
}

PlayedGame finished(int number, int whiteEngine, GameOutcome outcome, Termination termination = Termination::RULES,
                    int faultyColour = -1) {
  PlayedGame record;
  record.number = number;
  record.whiteEngine = whiteEngine;
  record.outcome = outcome;
  record.termination = termination;
  record.faultyColour = faultyColour;
  return record;
}

// Games 1 and 2 share an opening, as do 3 and 4; results come in out of order.
TEST(MatchScoreTally, CountsGamesPairsAndFaultsFromTheFirstEnginesView) {
  MatchScore score;
  score.add(finished(2, 1, GameOutcome::BLACK_WINS));  // the first engine wins with Black
  score.add(finished(3, 0, GameOutcome::DRAW));
  score.add(finished(1, 0, GameOutcome::WHITE_WINS));                                    // pair 1: 2 points
  score.add(finished(4, 1, GameOutcome::WHITE_WINS, Termination::TIME_FORFEIT, BLACK));  // the first engine flagged
  EXPECT_EQ(score.wins(), 2);
  EXPECT_EQ(score.draws(), 1);
  EXPECT_EQ(score.losses(), 1);
  const Pentanomial& pairs = score.pentanomial();
  EXPECT_EQ(pairs.counts[4], 1);
  EXPECT_EQ(pairs.counts[1], 1);  // pair 2: a draw and a loss
  EXPECT_EQ(pairs.pairs(), 2);
  EXPECT_EQ(score.faults(0, Termination::TIME_FORFEIT), 1);
  EXPECT_EQ(score.faultSummary(0), "1 time forfeit");
  EXPECT_EQ(score.faultSummary(1), "none");
}

// Games 1 and 2 make one pair of 1.5 points: LLR 0.014301 with the empty bins
// at 0.001 pairs; game 3 waits for its partner.
TEST(MatchScoreTally, StatusLineShowsScoreEloAndLlr) {
  MatchScore score;
  score.add(finished(1, 0, GameOutcome::WHITE_WINS));
  score.add(finished(2, 1, GameOutcome::DRAW));
  score.add(finished(3, 0, GameOutcome::BLACK_WINS));
  EXPECT_EQ(matchStatusText(score, 10, SprtTest{}),
            "Games 3/10: 1-1-1 (W-D-L)  Elo +0.0 +/- 561.2  LLR 0.01 (-2.94, 2.94) [0, 5]");
}

}  // namespace
