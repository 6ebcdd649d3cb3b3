#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "board/board.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "eval/network_file.h"
#include "eval/nnue_vector.h"
#include "support/network_file_builder.h"

namespace {

bool sameAccumulator(const Accumulator& a, const Accumulator& b) {
  return std::memcmp(&a, &b, sizeof(Accumulator)) == 0;
}

// Hidden values from everywhere that matters: the whole 16-bit range, the
// clipping window and just around it, and the extremes.
int16_t randomHiddenValue(std::mt19937& generator) {
  static constexpr int16_t EDGES[] = {-32768, -32767, -1, 0, 1, 180, 181, 182, 32766, 32767};
  switch (generator() % 3) {
    case 0: return int16_t(generator());
    case 1: return int16_t(std::uniform_int_distribution<int>(-20, 200)(generator));
    default: return EDGES[generator() % std::size(EDGES)];
  }
}

Accumulator randomAccumulator(std::mt19937& generator) {
  Accumulator accumulator;
  for (auto& half : accumulator.values) {
    for (int16_t& value : half) value = randomHiddenValue(generator);
  }
  return accumulator;
}

// The scalar and vector paths must agree bit for bit. Output weights stay
// within +-512, where no 32-bit partial sum of the vector path can overflow
// (128 products of at most 32761 * 512 each); feature weights go up to the
// whole 16-bit range so that accumulators wrap and clip both ways.
class VectorPathTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!vectorPathSupported()) GTEST_SKIP() << "no AVX2 on this processor";
    initBoardTables();
    network = networkFrom(randomNetworkContents(100 + GetParam(), GetParam(), 512));
  }

  std::unique_ptr<NnueNetwork> network;
};

TEST_P(VectorPathTest, EvaluateAgreesOnRandomAccumulators) {
  std::mt19937 generator(GetParam());
  for (int i = 0; i < 2000; ++i) {
    Accumulator accumulator = randomAccumulator(generator);
    for (int side = 0; side < 2; ++side) {
      ASSERT_EQ(network->evaluateVector(accumulator, side), network->evaluateScalar(accumulator, side))
          << "accumulator " << i << " side " << side;
    }
  }
}

TEST_P(VectorPathTest, UpdateAgreesOnRandomChanges) {
  std::mt19937 generator(GetParam());
  static constexpr int PROMOTIONS[] = {EMPTY, WHITE_KNIGHT, WHITE_BISHOP, WHITE_ROOK, WHITE_QUEEN};
  for (int i = 0; i < 2000; ++i) {
    Accumulator source = randomAccumulator(generator);
    int piece = int(generator() % 12);
    Square from = int(generator() % 64);
    Square to = int(generator() % 64);
    int captured = generator() % 2 ? EMPTY : int(generator() % 12);
    Square captureSquare = int(generator() % 64);
    int promotion = PROMOTIONS[generator() % std::size(PROMOTIONS)];
    Accumulator scalar;
    Accumulator vector;
    network->updateScalar(source, scalar, piece, from, to, captured, captureSquare, promotion);
    network->updateVector(source, vector, piece, from, to, captured, captureSquare, promotion);
    ASSERT_TRUE(sameAccumulator(scalar, vector)) << "change " << i;
    network->updateVector(source, source, piece, from, to, captured, captureSquare, promotion);
    ASSERT_TRUE(sameAccumulator(source, scalar)) << "in place, change " << i;
  }
}

TEST_P(VectorPathTest, BothPathsAgreeAlongRandomGames) {
  std::mt19937 generator(GetParam());
  for (int game = 0; game < 10; ++game) {
    Board board;
    ASSERT_TRUE(board.setFen(START_FEN));
    for (int ply = 0; ply < 100; ++ply) {
      MoveList list;
      list.count = 0;
      generateMoves(board, list);
      if (list.count == 0) break;
      Move move = list.moves[generator() % list.count];
      makeMove(board, board.squares[moveFrom(move)], move);
      Accumulator accumulator;
      network->refresh(board, accumulator);
      for (int side = 0; side < 2; ++side) {
        ASSERT_EQ(network->evaluateVector(accumulator, side), network->evaluateScalar(accumulator, side))
            << board.toFen();
      }
    }
  }
}

// Feature weight limits: hidden sums stay in range, clip often, wrap freely.
INSTANTIATE_TEST_SUITE_P(WeightRanges, VectorPathTest, testing::Values(40, 400, 32767));

// With output weights beyond +-512 the vector path's four 32-bit partial sums
// can overflow; they wrap, and the self-test then tells the paths apart.
class VectorOverflowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!vectorPathSupported()) GTEST_SKIP() << "no AVX2 on this processor";
    initBoardTables();
    network = std::make_unique<NnueNetwork>();
    fillFeatureIndex(*network);
  }

  std::unique_ptr<NnueNetwork> network;
};

TEST_F(VectorOverflowTest, PartialSumsWrapAt32Bits) {
  Accumulator accumulator;
  for (auto& half : accumulator.values) std::fill(std::begin(half), std::end(half), int16_t(181));
  for (auto& half : network->outputWeights) std::fill(std::begin(half), std::end(half), int16_t(32767));
  // Each partial sum collects 128 products of 181^2 * 32767.
  int64_t exactPartial = int64_t(128) * 32761 * 32767;
  int64_t wrappedPartial = int32_t(uint32_t(uint64_t(exactPartial)));
  EXPECT_EQ(network->evaluateScalar(accumulator, WHITE), int32_t(4 * exactPartial / 2096704));
  EXPECT_EQ(network->evaluateVector(accumulator, WHITE), int32_t(4 * wrappedPartial / 2096704));
  EXPECT_NE(network->evaluateVector(accumulator, WHITE), network->evaluateScalar(accumulator, WHITE));
}

TEST_F(VectorOverflowTest, SelfTestPassesWhenThePathsAgree) {
  *network = *networkFrom(randomNetworkContents(7, 32767, 512));
  network->selfTest();  // returns only on success
}

TEST_F(VectorOverflowTest, SelfTestEndsTheProcessWhenEvaluateDiffers) {
  // Every start-position hidden value is 32 * 10 = 320, clipped to 181; the
  // output then overflows the vector path's partial sums.
  for (auto& row : network->featureWeights) std::fill(std::begin(row), std::end(row), int16_t(10));
  for (auto& half : network->outputWeights) std::fill(std::begin(half), std::end(half), int16_t(32767));
  Board board;
  ASSERT_TRUE(board.setFen(START_FEN));
  Accumulator start;
  network->refresh(board, start);
  int32_t scalar = network->evaluateScalar(start, WHITE);
  int32_t vector = network->evaluateVector(start, WHITE);
  ASSERT_NE(scalar, vector);
  std::string message = "NNUE: AVX2-Selbsttest fehlgeschlagen (evaluate: " + std::to_string(scalar) +
                        " != " + std::to_string(vector) + ") !\r\n";
  EXPECT_EXIT(network->selfTest(), testing::ExitedWithCode(1), testing::Eq(message));
}

}  // namespace
