/*
 * Checks evaluate and refresh against hand-worked numbers, once on the scalar path and once on the
 * AVX2 path. SetUp builds a fresh network with its feature index filled and zeroes the
 * accumulator. The tests then write accumulator values, output weights and bias directly. Each
 * expected value is the bias plus, per unit, the side to move's value clipped to 0..181, squared
 * and times its first-half weight, plus the same for the other side with the second-half weight,
 * all divided toward zero by 181² · 64 = 2096704.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "board/board.h"
#include "eval/network_file.h"
#include "eval/nnue_vector.h"
#include "support/network_file_builder.h"

namespace {

// A white pawn on this square reaches file row 12 for White and row 384 + 52 for Black, as the
// refresh test checks.
constexpr Square E2 = 33;
constexpr int HIDDEN_UNIT = 7;  // the unit the single-unit cases use

// Each case runs on the scalar path and, when the processor allows, on the
// vector path; both must give the same exact output.
class EvaluateTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The AVX2 instance is skipped before any setup on a processor that cannot run it; the scalar
    // instance never skips.
    if (GetParam() && !vectorPathSupported()) GTEST_SKIP() << "no AVX2 on this processor";
    network = std::make_unique<NnueNetwork>();
    fillFeatureIndex(*network);
    network->useAvx2 = GetParam();
    std::memset(&accumulator, 0, sizeof accumulator);
  }

  std::unique_ptr<NnueNetwork> network;
  Accumulator accumulator;
};

TEST_P(EvaluateTest, EmptyBoardGivesTheBiasDividedTowardZero) {
  initBoardTables();
  Board board;
  std::fill(std::begin(board.squares), std::end(board.squares), uint8_t(EMPTY));
  network->featureWeights[0][0] = 1000;  // rows that no piece selects stay out
  network->refresh(board, accumulator);
  // Nothing is on the board, so refresh leaves the accumulator all zero and evaluate returns the
  // bias term alone.
  Accumulator zero;
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(std::memcmp(&accumulator, &zero, sizeof zero), 0);

  // 2096704 = 181² · 64 is one output unit, and division truncates toward zero, so -4193407 gives
  // -1 and INT32_MAX gives 1024.
  const struct {
    int32_t bias;
    int32_t expected;
  } cases[] = {
      {0, 0},         {2096703, 0},   {2096704, 1},         {-2096703, 0},     {-2096704, -1},
      {-4193407, -1}, {-4193408, -2}, {5 * 2096704 + 1, 5}, {INT32_MAX, 1024}, {INT32_MIN, -1024},
  };
  for (const auto& c : cases) {
    network->outputBias = c.bias;
    EXPECT_EQ(network->evaluate(accumulator, WHITE), c.expected) << "bias " << c.bias;
    EXPECT_EQ(network->evaluate(accumulator, BLACK), c.expected) << "bias " << c.bias;
  }
}

// One hidden unit in each half, everything else zero.
struct UnitCase {
  const char* name;
  int side;
  int16_t own;
  int16_t other;
  int16_t ownWeight;
  int16_t otherWeight;
  int32_t bias;
  int32_t expected;
};

// Worked numbers: 100² · 1000 = 10000000 is about 4.77 units and truncates to 4; -128 · 181² is
// exactly -2 units; 2 · 181² · -32768 = -2147024896 is exactly -1024 and still fits in 32 bits.
const UnitCase UNIT_CASES[] = {
    {"181 squared times 64 is one", WHITE, 181, 0, 64, 0, 0, 1},
    {"just below one", WHITE, 181, 0, 64, 0, -1, 0},
    {"182 counts as 181", WHITE, 182, 0, 64, 0, 0, 1},
    {"182 counts no more than 181", WHITE, 182, 0, 64, 0, -1, 0},
    {"32767 counts as 181", WHITE, 32767, 0, 64, 0, 0, 1},
    {"32767 counts no more than 181", WHITE, 32767, 0, 64, 0, -1, 0},
    {"zero contributes nothing", WHITE, 0, 0, 32767, 32767, 0, 0},
    {"-1 contributes nothing", WHITE, -1, -1, 32767, 32767, 0, 0},
    {"-32768 contributes nothing", WHITE, -32768, -32768, -32768, -32768, 2096704, 1},
    {"100 squared times 1000", WHITE, 100, 0, 1000, 0, 0, 4},
    {"negative product truncates up", WHITE, 100, 0, -1000, 0, 0, -4},
    {"other half uses the second weights", WHITE, 0, 181, 64, -128, 0, -2},
    {"black to move owns half 1", BLACK, 181, 0, 64, 0, 0, 1},
    {"black to move, other half is half 0", BLACK, 0, 181, 640, 64, 0, 1},
    {"largest products", WHITE, 181, 181, -32768, -32768, 0, -1024},
};

TEST_P(EvaluateTest, ClippedSquaresOfSingleUnits) {
  for (const UnitCase& c : UNIT_CASES) {
    std::memset(&accumulator, 0, sizeof accumulator);
    accumulator.values[c.side][HIDDEN_UNIT] = c.own;
    // side ^ 1 is the other colour, so with Black to move the opponent's values sit in half 0.
    accumulator.values[c.side ^ 1][HIDDEN_UNIT] = c.other;
    network->outputWeights[0][HIDDEN_UNIT] = c.ownWeight;
    network->outputWeights[1][HIDDEN_UNIT] = c.otherWeight;
    network->outputBias = c.bias;
    EXPECT_EQ(network->evaluate(accumulator, c.side), c.expected) << c.name;
  }
}

// 512 units of 181 with weight 1: 512 * 32761 = 8 * 2096704.
TEST_P(EvaluateTest, AllUnitsAddUp) {
  for (auto& half : accumulator.values) std::fill(std::begin(half), std::end(half), int16_t(181));
  for (auto& half : network->outputWeights) std::fill(std::begin(half), std::end(half), int16_t(1));
  EXPECT_EQ(network->evaluate(accumulator, WHITE), 8);
  network->outputBias = -1;
  // A bias of -1 leaves the sum just under 8 units, which truncates to 7.
  EXPECT_EQ(network->evaluate(accumulator, WHITE), 7);
  network->outputWeights[1][255] = -1;  // the last unit of the second half
  network->outputBias = 0;
  // Turning one weight from +1 to -1 removes 2 · 32761, leaving about 7.97 units, so the result is
  // 7.
  EXPECT_EQ(network->evaluate(accumulator, WHITE), 7);
}

TEST_P(EvaluateTest, RefreshAddsTheRowsOfEachPiece) {
  initBoardTables();
  NetworkFileContents contents = randomNetworkContents(4, 32767, 0);
  network = networkFrom(contents);
  network->useAvx2 = GetParam();
  Board board;
  std::fill(std::begin(board.squares), std::end(board.squares), uint8_t(EMPTY));
  board.squares[E2] = WHITE_PAWN;
  network->refresh(board, accumulator);
  EXPECT_TRUE(std::equal(accumulator.values[WHITE], accumulator.values[WHITE] + NNUE_HIDDEN, contents.featureRow(12)));
  EXPECT_TRUE(
      std::equal(accumulator.values[BLACK], accumulator.values[BLACK] + NNUE_HIDDEN, contents.featureRow(384 + 52)));

  // A second piece adds its rows with 16-bit wrap-around.
  board.squares[0] = BLACK_KING;  // a1: file row 384 + 5*64 for White, 5*64 + 56 for Black
  // The expected values hold one copy of the pawn's rows, so refresh must rebuild from the board
  // rather than add to the accumulator it is given.
  network->refresh(board, accumulator);
  for (int i = 0; i < NNUE_HIDDEN; ++i) {
    // Summing as uint16_t and casting back gives the 16-bit wrap-around that refresh must match.
    ASSERT_EQ(accumulator.values[WHITE][i],
              int16_t(uint16_t(contents.featureRow(12)[i]) + uint16_t(contents.featureRow(384 + 320)[i])));
    ASSERT_EQ(accumulator.values[BLACK][i],
              int16_t(uint16_t(contents.featureRow(436)[i]) + uint16_t(contents.featureRow(320 + 56)[i])));
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, EvaluateTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Avx2" : "Scalar"; });

}  // namespace
