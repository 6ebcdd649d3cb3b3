#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "board/board.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "eval/network_file.h"
#include "eval/nnue_vector.h"
#include "support/network_file_builder.h"
#include "support/same_accumulator.h"

namespace {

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

// The vector path's output sum, modelled apart from the kernel: a 128-bit
// multiply-add of eight 16-bit lanes puts products 2j and 2j+1 of every group
// of eight hidden positions into 32-bit lane j, and the four lanes run on
// through both halves. `wrapped` keeps each lane at 32 bits with wrap-around,
// `exact` keeps it without overflow.
struct PartialSums {
  int64_t exact[4] = {};
  int32_t wrapped[4] = {};
};

int partialSumOf(int hiddenPosition) { return hiddenPosition % 8 / 2; }

PartialSums referencePartialSums(const Accumulator& accumulator, int side, const int16_t (&weights)[2][NNUE_HIDDEN]) {
  PartialSums sums;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      int64_t clipped = std::clamp<int64_t>(accumulator.values[side ^ half][i], 0, NNUE_QA);
      int64_t product = clipped * clipped * weights[half][i];
      int lane = partialSumOf(i);
      sums.exact[lane] += product;
      sums.wrapped[lane] = int32_t(uint32_t(sums.wrapped[lane]) + uint32_t(product));
    }
  }
  return sums;
}

int32_t outputOf(const int64_t (&parts)[4], int32_t bias) {
  return int32_t((parts[0] + parts[1] + parts[2] + parts[3] + bias) / NNUE_OUTPUT_DIVISOR);
}

// Value ranges that give each partial sum its own size: lane 0 collects 128
// products of about 2 * 10^7 and passes INT32_MAX, lanes 1 and 2 stay negative
// and large, lane 3 mixes signs and clips at both ends. Hidden values and
// weights vary with the position and the half, so no two neighbours agree.
struct LaneFill {
  int16_t hiddenLow;
  int16_t hiddenSpan;
  int16_t weightLow;
  int16_t weightSpan;
};
constexpr LaneFill LANE_FILLS[4] = {
    {120, 62, 700, 300},
    {60, 130, -499, 300},
    {120, 62, -699, 400},
    {-30, 230, -200, 401},
};

TEST_F(VectorOverflowTest, PartialSumsGroupPairsOfEachEightAndWrapAt32Bits) {
  Accumulator accumulator;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      const LaneFill& fill = LANE_FILLS[partialSumOf(i)];
      accumulator.values[half][i] = int16_t(fill.hiddenLow + (7 * i + 13 * half) % fill.hiddenSpan);
      network->outputWeights[half][i] = int16_t(fill.weightLow + (11 * i + 3 * half) % fill.weightSpan);
    }
  }
  network->outputBias = 12345;
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(testing::Message() << "side " << side);
    PartialSums sums = referencePartialSums(accumulator, side, network->outputWeights);
    // Only lane 0 overflows. Grouping the products any other way, folding the
    // register halves into the wrong lanes or without wrap-around, or adding
    // the lanes in 32 bits, overflows nowhere and gives the exact sum.
    ASSERT_GT(sums.exact[0], INT32_MAX);
    for (int lane = 1; lane < 4; ++lane) ASSERT_EQ(sums.exact[lane], sums.wrapped[lane]);
    int64_t total = sums.exact[0] + sums.exact[1] + sums.exact[2] + sums.exact[3];
    ASSERT_EQ(int64_t(int32_t(uint32_t(uint64_t(total)))), total);

    const int64_t wrapped[4] = {sums.wrapped[0], sums.wrapped[1], sums.wrapped[2], sums.wrapped[3]};
    int32_t exactOutput = outputOf(sums.exact, network->outputBias);
    int32_t wrappedOutput = outputOf(wrapped, network->outputBias);
    ASSERT_NE(exactOutput, wrappedOutput);
    EXPECT_EQ(network->evaluateScalar(accumulator, side), exactOutput);
    EXPECT_EQ(network->evaluateVector(accumulator, side), wrappedOutput);
  }
}

TEST_F(VectorOverflowTest, SelfTestPassesWhenThePathsAgree) {
  *network = *networkFrom(randomNetworkContents(7, 32767, 512));
  // The self-test returns only when both paths agree, and then says nothing.
  EXPECT_EXIT(
      {
        network->selfTest();
        std::exit(0);
      },
      testing::ExitedWithCode(0), testing::Eq(std::string()));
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
