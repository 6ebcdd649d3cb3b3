/*
 * Checks evaluatePosition and materialEvaluation against exact expected scores.
 * PositionEvaluationTest builds an engine, sets a FEN on its root board, and rigs the global
 * nnueNetwork and one ply's accumulator so that the network answers a chosen score. Each case then
 * compares the returned score and the material class and scale that the call wrote into the ply.
 * MaterialEvaluationTest changes the global eval_material multiplier for each case and restores it
 * after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board/board.h"
#include "config/params.h"
#include "eval/evaluate_position.h"
#include "eval/material_evaluation.h"
#include "search/engine.h"
#include "support/global_network_scope.h"

namespace {

constexpr int32_t UNTOUCHED_SCALE = 99;  // preset to show which classes leave the scale alone

// Evaluates positions with a network forced to answer a chosen score, so
// that the material rules can be checked against exact network outputs.
class PositionEvaluationTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    board = engine->rootBoard.get();
    // The AVX2 flag of the global network is cleared before any case runs, so every forced score
    // is evaluated with that flag off.
    nnueNetwork.useAvx2 = false;
  }

  // Every hidden value of slot p at QA and every own-half output weight
  // score / 4: the 256 units give exactly 256 * QA^2 * (score / 4) =
  // (score / 4) * 4 * divisor; the bias adds the rest. Other slots give only
  // bias / divisor.
  void forceNetworkScore(int32_t score, int p) {
    // Division truncates toward zero, so the bias carries the remainder with the score's sign. For
    // example, 777 gives weight 194 and bias 1 * divisor, while -401 gives weight -100 and bias -1
    // * divisor.
    int16_t weight = int16_t(score / 4);
    // Fills both halves of slot p in one run, which relies on the two rows of values lying back to
    // back.
    std::fill_n(&engine->accumulators[p].values[0][0], 2 * NNUE_HIDDEN, int16_t(NNUE_QA));
    std::fill_n(nnueNetwork.outputWeights[0], NNUE_HIDDEN, weight);
    // Both halves hold QA and only half 0 has weights, so the result is the same whichever side is
    // to move. This lets the cases use either colour.
    std::fill_n(nnueNetwork.outputWeights[1], NNUE_HIDDEN, int16_t(0));
    nnueNetwork.outputBias = (score - 4 * weight) * NNUE_OUTPUT_DIVISOR;
  }

  // Sets the FEN and the network before handing back plies[p]. A FEN that fails to load is
  // reported, but the case still runs.
  SearchPly& plyWith(const char* fen, int32_t networkScore, int p = 0) {
    EXPECT_TRUE(board->setFen(fen)) << fen;
    forceNetworkScore(networkScore, p);
    SearchPly& ply = engine->plies[p];
    ply.materialScale = UNTOUCHED_SCALE;
    return ply;
  }

  GlobalNetworkScope networkScope;
  Board* board = nullptr;
  std::unique_ptr<Engine> engine;
};

// expected is the result of evaluatePosition. materialClass and materialScale are the values that
// call leaves in the ply, with UNTOUCHED_SCALE where no scale is written.
struct MaterialCase {
  const char* name;
  const char* fen;
  int32_t networkScore;
  int32_t expected;
  int32_t materialClass;
  int32_t materialScale;
};

constexpr const char* OPPOSITE_BISHOPS_FIVE_PAWNS = "8/p7/4b1p1/4k3/8/1P6/P6P/2B1K3 w - - 0 1";
constexpr const char* BISHOP_AGAINST_ROOK_AND_PAWNS_WHITE = "8/pp6/8/4k3/8/8/r7/2B1K3 w - - 0 1";
constexpr const char* BISHOP_AGAINST_ROOK_AND_PAWNS_BLACK = "8/pp6/8/4k3/8/8/r7/2B1K3 b - - 0 1";
constexpr const char* ROOK_ALONE = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1";

// Opposite bishops with pawns multiply by scale 3 and shift right by 3, which rounds down. So 400
// gives 150, -401 gives -151 (-1203 >> 3), and 20000 is first clipped to 10000, giving 3750.
// Classes 4 and 6 give 0 whatever the network says. Class 1 caps a winning score at 0, and class 2
// caps a losing one. Class 0 passes the score on, clipped to within 10000, with -1 turned into 0.
const MaterialCase MATERIAL_CASES[] = {
    {"bare kings", "8/8/8/4k3/8/8/8/4K3 w - - 0 1", 500, 0, 4, 0},
    {"king and knight", "8/8/8/4k3/8/8/8/3NK3 w - - 0 1", 500, 0, 4, 0},
    {"king and bishop, other side to move", "8/8/8/4k3/8/8/8/3BK3 b - - 0 1", -500, 0, 4, 0},
    {"two knights", "8/8/8/4k3/8/8/8/2NNK3 w - - 0 1", 700, 0, 4, 0},
    {"knight against knight", "8/8/3n4/4k3/8/8/8/3NK3 w - - 0 1", 300, 0, 4, 0},
    {"bishops on one colour", "8/8/3b4/4k3/8/8/8/2B1K3 w - - 0 1", 300, 0, 4, 0},
    {"bishops on both colours", "8/8/4b3/4k3/8/8/8/2B1K3 w - - 0 1", 300, 0, 4, 0},
    {"rook against bishop", "8/8/4b3/4k3/8/8/8/R3K3 w - - 0 1", 600, 0, 6, 0},
    {"knight against rook", "r7/8/8/4k3/8/8/8/3NK3 b - - 0 1", 600, 0, 6, 0},
    {"rook alone is no draw", ROOK_ALONE, 777, 777, 0, UNTOUCHED_SCALE},
    {"a pawn is no draw", "8/8/8/4k3/8/8/4P3/4K3 b - - 0 1", -150, -150, 0, UNTOUCHED_SCALE},
    {"opposite bishops scale down", OPPOSITE_BISHOPS_FIVE_PAWNS, 400, 150, 5, 3},
    {"opposite bishops round down", OPPOSITE_BISHOPS_FIVE_PAWNS, -401, -151, 5, 3},
    {"opposite bishops after clipping", OPPOSITE_BISHOPS_FIVE_PAWNS, 20000, 3750, 5, 3},
    // -2 * 3 >> 3 is -1, the draw score: the scaled score must become 0.
    {"opposite bishops scaled onto -1 becomes 0", OPPOSITE_BISHOPS_FIVE_PAWNS, -2, 0, 5, 3},
    {"opposite bishops scaled onto -2 stays", OPPOSITE_BISHOPS_FIVE_PAWNS, -3, -2, 5, 3},
    {"bishops on one colour with pawns", "8/p7/3b2p1/4k3/8/1P6/P6P/2B1K3 w - - 0 1", 400, 400, 0, UNTOUCHED_SCALE},
    {"lone minor to move, capped above", BISHOP_AGAINST_ROOK_AND_PAWNS_WHITE, 300, 0, 1, 0},
    {"lone minor to move, losing stays", BISHOP_AGAINST_ROOK_AND_PAWNS_WHITE, -250, -250, 1, 0},
    {"lone minor to move, -1 becomes 0", BISHOP_AGAINST_ROOK_AND_PAWNS_WHITE, -1, 0, 1, 0},
    {"lone minor against, capped below", BISHOP_AGAINST_ROOK_AND_PAWNS_BLACK, -300, 0, 2, 0},
    {"lone minor against, winning stays", BISHOP_AGAINST_ROOK_AND_PAWNS_BLACK, 250, 250, 2, 0},
    {"bishop against pawn is no draw", "8/8/8/4k3/8/p7/8/2B1K3 w - - 0 1", 80, 0, 1, 0},
    {"knight against bishop: opponent's minor wins", "8/8/4b3/4k3/8/8/8/3NK3 w - - 0 1", -50, 0, 2, 0},
    {"-1 becomes 0", ROOK_ALONE, -1, 0, 0, UNTOUCHED_SCALE},
    {"clipped above", START_FEN, 12000, 10000, 0, UNTOUCHED_SCALE},
    {"clipped below", START_FEN, -12000, -10000, 0, UNTOUCHED_SCALE},
    {"at the limit", START_FEN, -10000, -10000, 0, UNTOUCHED_SCALE},
};

TEST_F(PositionEvaluationTest, MaterialClassesDecideAdjustOrPassTheNetworkScore) {
  // All cases share one engine and ply 0. Only the scale is preset each time, so the class check
  // relies on evaluatePosition writing materialClass on every call.
  for (const MaterialCase& c : MATERIAL_CASES) {
    SCOPED_TRACE(c.name);
    SearchPly& ply = plyWith(c.fen, c.networkScore);
    EXPECT_EQ(evaluatePosition(ply), c.expected);
    EXPECT_EQ(ply.materialClass, c.materialClass);
    EXPECT_EQ(ply.materialScale, c.materialScale);
  }
}

TEST_F(PositionEvaluationTest, UsesTheAccumulatorOfItsOwnPly) {
  // 777 is 4 * 194 + 1, so ply 0, whose accumulator slot was never filled, gets only bias /
  // divisor = 1.
  SearchPly& ply = plyWith(ROOK_ALONE, 777, 3);
  EXPECT_EQ(evaluatePosition(ply), 777);
  EXPECT_EQ(evaluatePosition(engine->plies[0]), 1);  // zero hidden values: the bias rest only
}

// The third call is on a knight-only position, class 4 in the table above. It is counted in
// evalCalls but not in fullEvals. The counters belong to ply 2 alone, so ply 0 stays at 0.
TEST_F(PositionEvaluationTest, CountsCallsAndNetworkEvaluations) {
  SearchPly& ply = plyWith(ROOK_ALONE, 777, 2);
  ply.materialClass = 4;
  evaluatePosition(ply);
  evaluatePosition(ply);
  EXPECT_EQ(ply.materialClass, 0);  // reset by every call
  EXPECT_TRUE(board->setFen("8/8/8/4k3/8/8/8/3NK3 w - - 0 1"));
  evaluatePosition(ply);
  EXPECT_EQ(ply.evalCalls, 3u);
  EXPECT_EQ(ply.fullEvals, 2u);
  EXPECT_EQ(engine->plies[0].evalCalls, 0u);
}

class MaterialEvaluationTest : public testing::Test {
 protected:
  void TearDown() override { params::eval_material = savedMultiplier; }
  // Read when the fixture is built, before the test body changes params::eval_material. TearDown
  // puts it back so that later tests see the original multiplier.
  int32_t savedMultiplier = params::eval_material;
};

// The missing knight is worth 305. With multiplier 64 the shift by 6 cancels out, Black to move
// flips the sign, and 96 gives 457 for Black because 29280 >> 6 rounds down.
TEST_F(MaterialEvaluationTest, ScalesTheMaterialDifferenceOfTheSideToMove) {
  constexpr const char* WHITE_KNIGHT_MISSING = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R1BQKBNR ";
  const struct {
    const char* sideAndRest;
    int32_t multiplier;
    int32_t expected;
  } cases[] = {
      // -305 * 96 = -29280, shifted right by 6 rounds down to -458.
      {"w KQkq - 0 1", 64, -305},
      {"b KQkq - 0 1", 64, 305},
      {"w KQkq - 0 1", 96, -458},
      {"b KQkq - 0 1", 96, 457},
      {"w KQkq - 0 1", 0, 0},
      // -305 * 10^7 wraps in 32 bits to 1244967296, which shifts to 19452614.
      {"w KQkq - 0 1", 10000000, 19452614},
      {"b KQkq - 0 1", 10000000, -19452614},
  };
  Board board;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sideAndRest << " eval_material " << c.multiplier);
    ASSERT_TRUE(board.setFen(std::string(WHITE_KNIGHT_MISSING) + c.sideAndRest));
    params::eval_material = c.multiplier;
    // For Black to move, 305 * 10^7 wraps to -1244967296, which shifts to -19452614.
    EXPECT_EQ(materialEvaluation(board), c.expected);
  }
}

}  // namespace
