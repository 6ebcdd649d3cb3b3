#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/types.h"
#include "support/network_file_builder.h"

namespace {

constexpr Square E2 = 33;

// Every file row is marked with its own number in its first weight, so the
// row a (perspective, piece, square) reaches tells which file row it came
// from.
class FeatureRowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    NetworkFileContents contents;
    for (int fileRow = 0; fileRow < NNUE_INPUTS; ++fileRow) contents.featureRow(fileRow)[0] = int16_t(fileRow);
    network = networkFrom(contents).release();
  }
  static void TearDownTestSuite() {
    delete network;
    network = nullptr;
  }

  static int fileRowOf(int perspective, int piece, Square square) {
    return network->featureWeights[network->featureIndex[perspective][piece][square]][0];
  }

  static NnueNetwork* network;
};

NnueNetwork* FeatureRowTest::network = nullptr;

TEST_F(FeatureRowTest, WhitePawnOnE2) {
  EXPECT_EQ(fileRowOf(WHITE, WHITE_PAWN, E2), 12);        // own piece, rank 1, file 4
  EXPECT_EQ(fileRowOf(BLACK, WHITE_PAWN, E2), 384 + 52);  // opponent's piece, rank mirrored to 6
  EXPECT_EQ(network->featureIndex[WHITE][WHITE_PAWN][E2], 33);
  EXPECT_EQ(network->featureIndex[BLACK][WHITE_PAWN][E2], 384 + 38);
}

// File row = side*384 + kind*64 + rank*8 + file with the rank seen from the
// perspective: Black's perspective mirrors ranks, never files.
TEST_F(FeatureRowTest, EveryPieceAndSquareReachesItsFileRow) {
  for (int piece = 0; piece < 12; ++piece) {
    int kind = piece / 2;
    for (Square square = 0; square < 64; ++square) {
      int rank = rankOf(square);
      int file = fileOf(square);
      int ownForWhite = colourOf(piece) == WHITE ? 0 : 1;
      EXPECT_EQ(fileRowOf(WHITE, piece, square), ownForWhite * 384 + kind * 64 + rank * 8 + file);
      EXPECT_EQ(fileRowOf(BLACK, piece, square), (1 - ownForWhite) * 384 + kind * 64 + (7 - rank) * 8 + file);
    }
  }
}

// A position and its colour-flipped mirror image look the same to the two
// perspectives, and each perspective uses each row exactly once.
TEST_F(FeatureRowTest, PerspectivesAreMirrorImagesAndRowsAreDistinct) {
  for (int perspective = 0; perspective < 2; ++perspective) {
    std::vector<int> uses(NNUE_INPUTS);
    for (int piece = 0; piece < 12; ++piece) {
      for (Square square = 0; square < 64; ++square) {
        ++uses[network->featureIndex[perspective][piece][square]];
        EXPECT_EQ(network->featureIndex[perspective][piece][square],
                  network->featureIndex[1 - perspective][piece ^ 1][square ^ 7]);
      }
    }
    EXPECT_EQ(std::count(uses.begin(), uses.end(), 1), NNUE_INPUTS);
  }
}

TEST_F(FeatureRowTest, WholeRowsMoveTogether) {
  NetworkFileContents contents = randomNetworkContents(3, 32767, 0);
  auto random = networkFrom(contents);
  const int16_t* fileRow = contents.featureRow(12);
  const int16_t* internalRow = random->featureWeights[random->featureIndex[WHITE][WHITE_PAWN][E2]];
  EXPECT_TRUE(std::equal(fileRow, fileRow + NNUE_HIDDEN, internalRow));
}

}  // namespace
