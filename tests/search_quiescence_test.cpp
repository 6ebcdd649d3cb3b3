#include <gtest/gtest.h>

#include <cstring>

#include "board/make_move.h"
#include "config/params.h"
#include "search/quiescence.h"
#include "search/score.h"
#include "search/search_start.h"
#include "support/move_strings.h"
#include "support/search_fixture.h"

namespace {

// Runs the quiescence search on a position at the given ply, with exact
// material scores unless a test asks for the network.
class QuiescenceTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    params::material_only = true;
  }

  int quiesce(const char* fen, int alpha, int beta, int ply = 1) {
    setPosition(fen);
    startSearch(*engine);
    engine->plies[ply - 1].onPv = false;
    nnueNetwork.refresh(*engine->rootBoard, engine->accumulators[ply]);
    return quiescence(engine->plies[ply], alpha, beta, 0);
  }

  const SearchPly& node(int ply = 1) const { return engine->plies[ply]; }
};

struct QuiescenceCase {
  const char* name;
  const char* fen;
  int alpha, beta;
  int score;
  uint64_t searched;  // moves made at the node
};

const QuiescenceCase CASES[] = {
    // In check without a legal move the mate score stands, even here.
    {"Mated", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", -INFINITE_SCORE, INFINITE_SCORE, -(MATE_SCORE - 1), 0},
    // In check the static evaluation (a queen against a rook) still cuts.
    {"StandPatInCheck", "4k3/8/8/8/8/8/q7/4R1K1 b - - 0 1", -INFINITE_SCORE, 400, 500, 0},
    // Nxd5 exd5 trades evenly (exchange value 0): not searched.
    {"EqualTradeSkipped", "4k3/8/4p3/3n4/8/2N5/8/4K3 w - - 0 1", -INFINITE_SCORE, INFINITE_SCORE, -100, 0},
    // In check the four king moves (exchange value 0) are searched; blocking
    // with the rook on an attacked square (-500) ends the node.
    {"EvasionsUntilTheFirstLosingOne", "4r2k/8/8/8/R7/8/8/4K3 w - - 0 1", -INFINITE_SCORE, INFINITE_SCORE, 0, 4},
    // Without captures the node returns the better of alpha and the evaluation.
    {"QuietAboveAlpha", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", -100, 700, 500, 0},
    {"QuietBelowAlpha", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 600, 700, 600, 0},
    // Hopelessly below alpha: the whole-node delta test returns the evaluation.
    {"DeltaCut", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 2000, 2100, 500, 0},
    // A winning capture is searched.
    {"WinningCapture", "4k3/8/8/8/3q4/8/8/3RK3 w - - 0 1", -INFINITE_SCORE, INFINITE_SCORE, 500, 1},
};

TEST_F(QuiescenceTest, ScoresAndSearchedMoves) {
  for (const QuiescenceCase& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quiesce(c.fen, c.alpha, c.beta), c.score);
    EXPECT_EQ(node().qNodes, c.searched);
    EXPECT_EQ(node().nodes, c.searched);
  }
}

TEST_F(QuiescenceTest, WithoutTheExchangeRuleEqualTradesAreSearched) {
  params::qs_prune_2 = false;
  quiesce("4k3/8/4p3/3n4/8/2N5/8/4K3 w - - 0 1", -INFINITE_SCORE, INFINITE_SCORE);
  EXPECT_EQ(node().qNodes, 1u);
}

TEST_F(QuiescenceTest, TheLastPlyOnlyEvaluates) {
  EXPECT_EQ(quiesce("4k3/8/8/8/3q4/8/8/3RK3 w - - 0 1", -INFINITE_SCORE, INFINITE_SCORE, MAX_PLY - 1), -500);
  EXPECT_EQ(node(MAX_PLY - 1).nodes, 0u);
}

TEST_F(QuiescenceTest, TheMaterialEvaluationIsScaled) {
  params::eval_material = 32;
  EXPECT_EQ(quiesce("4k3/8/8/8/8/8/8/R3K3 w - - 0 1", -INFINITE_SCORE, INFINITE_SCORE), 250);
}

TEST_F(QuiescenceTest, TheExchangeSwitchChangesNothing) {
  const char* fen = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4";
  params::material_only = false;
  int score = quiesce(fen, -INFINITE_SCORE, INFINITE_SCORE);
  uint64_t searched = node().qNodes + node(2).qNodes + node(3).qNodes;
  params::qs_see = false;
  EXPECT_EQ(quiesce(fen, -INFINITE_SCORE, INFINITE_SCORE), score);
  EXPECT_EQ(node().qNodes + node(2).qNodes + node(3).qNodes, searched);
}

// The child's accumulator is stepped with the move actually searched, so its
// network evaluation sees the position after that move.
TEST_F(QuiescenceTest, TheSearchedMoveStepsTheChildAccumulator) {
  params::material_only = false;
  const char* fen = "4k3/8/8/8/3q4/8/8/3RK3 w - - 0 1";
  quiesce(fen, -INFINITE_SCORE, INFINITE_SCORE);
  ASSERT_EQ(node().qNodes, 1u);
  Move capture = moveOf("d1d4");
  EXPECT_EQ(node().currentMove, capture);
  Board after = *engine->rootBoard;
  makeMove(after, after.squares[moveFrom(capture)], capture);
  Accumulator expected;
  nnueNetwork.refresh(after, expected);
  EXPECT_EQ(std::memcmp(&engine->accumulators[2], &expected, sizeof expected), 0);
}

}  // namespace
