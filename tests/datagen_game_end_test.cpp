/*
 * Tests the two ways a generated game ends. gameEndByRules looks at a GameHistory after a FEN and
 * any moves, and reports mate, stalemate, insufficient material, the fifty-move rule or threefold
 * repetition, or nothing while play goes on. Adjudicator takes White's score once per ply and ends
 * the game after a run of decisive or near-zero scores; reset clears its runs between games.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_history.h"
#include "board/text_fields.h"
#include "datagen/adjudicator.h"
#include "datagen/game_end.h"

namespace {

const std::optional<GameEnd> ONGOING = std::nullopt;
const GameEnd WHITE_MATES{GameResult::WHITE_WINS, EndReason::MATE};
const GameEnd BLACK_MATES{GameResult::BLACK_WINS, EndReason::MATE};
const GameEnd STALEMATE{GameResult::DRAW, EndReason::STALEMATE};
const GameEnd DEAD{GameResult::DRAW, EndReason::INSUFFICIENT_MATERIAL};
const GameEnd FIFTY{GameResult::DRAW, EndReason::FIFTY_MOVES};
const GameEnd THREEFOLD{GameResult::DRAW, EndReason::REPETITION};

struct RuleCase {
  const char* what;
  const char* fen;
  const char* moves;  // played from the position first
  std::optional<GameEnd> expected;
};

// A mate on the ply that brings the clock to 100 counts as a mate, not a fifty-move draw, and a
// capture that leaves bare kings is at once insufficient material. Bishops all on one square
// colour are dead; bishops on both colours are not. For repetition, the start position and the
// position right after a pawn move each count as a first occurrence.
const RuleCase RULE_CASES[] = {
    {"start position", START_FEN, "", ONGOING},
    {"Black is mated", "r1bqkb1r/pppp1Qpp/2n2n2/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 0 4", "", WHITE_MATES},
    {"White is mated", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", "", BLACK_MATES},
    {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "", STALEMATE},
    {"kings only", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", DEAD},
    {"one bishop", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "", DEAD},
    {"one knight", "4k3/8/n7/8/8/8/8/4K3 w - - 0 1", "", DEAD},
    {"bishops on one colour", "4kb2/8/8/8/8/4B3/8/2B1K3 w - - 0 1", "", DEAD},
    {"bishops on both colours", "2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "", ONGOING},
    {"two knights", "4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1", "", ONGOING},
    {"knight against bishop", "4kb2/8/8/8/8/8/8/1N2K3 w - - 0 1", "", ONGOING},
    {"one pawn", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "", ONGOING},
    {"a capture leaves the kings", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1d2", DEAD},
    {"clock at 99", "4k3/8/8/8/8/8/8/R3K3 w - - 99 80", "", ONGOING},
    {"clock at 100", "4k3/8/8/8/8/8/8/R3K3 w - - 100 80", "", FIFTY},
    {"the hundredth ply", "4k3/8/8/8/8/8/8/R3K3 w - - 99 80", "a1a2", FIFTY},
    {"mate on the hundredth ply", "k7/8/1K6/8/8/8/8/7R w - - 99 80", "h1h8", WHITE_MATES},
    {"position twice", START_FEN, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1", ONGOING},
    {"position three times, the first at the start", START_FEN, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", THREEFOLD},
    {"position twice after a pawn move", START_FEN, "e2e3 g8f6 g1f3 f6g8 f3g1", ONGOING},
    {"position three times, the first right after a pawn move", START_FEN,
     "e2e3 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1", THREEFOLD},
};

}  // namespace

TEST(DatagenGameEnd, RulesEndTheGame) {
  for (const RuleCase& c : RULE_CASES) {
    SCOPED_TRACE(c.what);
    Board board;
    auto history = std::make_unique<GameHistory>(&board);
    ASSERT_TRUE(board.setFen(c.fen));
    std::string moves = c.moves;
    if (!moves.empty()) {
      // applyMoveList returns how many moves it applied, so matching the word count means every
      // move in the list was played.
      ASSERT_EQ(applyMoveList(*history, moves), int(splitAtSpaces(moves).size()));
    }
    EXPECT_EQ(gameEndByRules(*history), c.expected);
  }
}

namespace {

// The draw rule counts plies only from 70 on. In the case starting at 61, the first nine scores do
// not count, so the run of ten ends at index 18 (ply 79).
struct AdjudicationCase {
  const char* what;
  int32_t firstPly;
  std::vector<int32_t> whiteScores;  // one per ply from firstPly on
  std::optional<GameEnd> expected;
  int endIndex;  // the score after which the game ends; -1 when it does not
};

const GameEnd WHITE_WINS{GameResult::WHITE_WINS, EndReason::ADJUDICATED_WIN};
const GameEnd BLACK_WINS{GameResult::BLACK_WINS, EndReason::ADJUDICATED_WIN};
const GameEnd DRAWN{GameResult::DRAW, EndReason::ADJUDICATED_DRAW};
// These are ten values within -10 to 10: both ends count as near zero, while 11 and -11 restart
// the draw run.
const std::vector<int32_t> TEN_NEAR_ZERO = {10, -10, 0, 3, -1, 7, -9, 0, 1, 10};

std::vector<int32_t> join(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A win needs four plies in a row at 2000 or more for one side (-2000 or less for Black). A 1999
// restarts the run, and alternating signs never build one.
const AdjudicationCase ADJUDICATION_CASES[] = {
    {"four plies for White", 20, {2000, 2400, 2000, 29990}, WHITE_WINS, 3},
    {"four plies for Black", 20, {-2000, -3000, -2000, -29990}, BLACK_WINS, 3},
    {"a dip restarts the run", 20, {2500, 2500, 2500, 1999, 2500, 2500, 2500, 2500}, WHITE_WINS, 7},
    {"three plies are not enough", 20, {2500, 2500, 2500, 1999, 2500, 2500, 2500}, ONGOING, -1},
    {"sides taking turns", 20, {2000, -2000, 2000, -2000, 2000, -2000}, ONGOING, -1},
    {"ten plies near zero from ply 70", 70, TEN_NEAR_ZERO, DRAWN, 9},
    {"nine plies near zero", 70, {0, 0, 0, 0, 0, 0, 0, 0, 0}, ONGOING, -1},
    {"near zero before ply 70 does not count", 61, std::vector<int32_t>(19, 0), DRAWN, 18},
    {"11 cp restarts the run", 70, join({0, 0, 0, 0, 0, 0, 0, 0, 0, 11}, TEN_NEAR_ZERO), DRAWN, 19},
    {"-11 cp restarts the run", 70, join({0, 0, 0, 0, 0, 0, 0, 0, 0, -11}, TEN_NEAR_ZERO), DRAWN, 19},
};

}  // namespace

TEST(DatagenAdjudicator, EndsGamesWhoseScoresShowTheOutcome) {
  for (const AdjudicationCase& c : ADJUDICATION_CASES) {
    SCOPED_TRACE(c.what);
    Adjudicator adjudicator;
    adjudicator.reset();
    std::optional<GameEnd> end;
    int endIndex = -1;
    // The loop stops at the first end, so endIndex records the score that ended the game.
    for (size_t i = 0; i < c.whiteScores.size() && !end; i++) {
      end = adjudicator.addScore(c.firstPly + int32_t(i), c.whiteScores[i]);
      if (end) endIndex = int(i);
    }
    EXPECT_EQ(end, c.expected);
    EXPECT_EQ(endIndex, c.endIndex);
  }
}

// Three winning scores, a reset and one more stay ongoing, as do nine near-zero scores, a reset
// and one more, so reset clears both runs.
TEST(DatagenAdjudicator, ResetStartsTheRunsAgain) {
  Adjudicator adjudicator;
  adjudicator.reset();
  for (int ply = 40; ply < 43; ply++) EXPECT_EQ(adjudicator.addScore(ply, -2000), ONGOING);
  adjudicator.reset();
  EXPECT_EQ(adjudicator.addScore(43, -2000), ONGOING);

  adjudicator.reset();
  for (int ply = 70; ply < 79; ply++) EXPECT_EQ(adjudicator.addScore(ply, 0), ONGOING);
  adjudicator.reset();
  EXPECT_EQ(adjudicator.addScore(79, 0), ONGOING);
}
