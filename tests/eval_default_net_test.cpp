#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/board.h"
#include "eval/network_file.h"
#include "eval/nnue_vector.h"
#include "support/generated_network.h"
#include "support/global_network_scope.h"

namespace {

// A network read as the engine reads it: the shipped default network, or
// generation 0 (the material and piece-square network make-default-net
// writes, the bootstrap of the trained generations).
class NetworkScores {
 public:
  explicit NetworkScores(const std::string& path) : network_(std::make_unique<NnueNetwork>()) {
    EXPECT_EQ(readNetworkFile(path, *network_), "") << path;
  }

  // The score for the side to move; the two inference paths must agree.
  int32_t scoreOf(const std::string& fen) const {
    Board board;
    EXPECT_TRUE(board.setFen(fen)) << fen;
    Accumulator accumulator;
    network_->refresh(board, accumulator);
    int32_t score = network_->evaluateScalar(accumulator, board.sideToMove());
    if (vectorPathSupported()) {
      EXPECT_EQ(network_->evaluateVector(accumulator, board.sideToMove()), score) << fen;
    }
    return score;
  }

  const NnueNetwork& network() const { return *network_; }

 private:
  std::unique_ptr<NnueNetwork> network_;
};

class ShippedNetworkTest : public testing::Test {
 protected:
  NetworkScores shipped{SHIPPED_NETWORK_PATH};
};

class GeneratedNetworkTest : public testing::Test {
 protected:
  NetworkScores generated{generatedNetworkPath()};
};

// The position with the colours swapped and the board turned: placement ranks
// in reverse order with the letter case swapped, the other side to move.
// Castling and en-passant fields must be "-".
std::string mirrored(const std::string& fen) {
  size_t space = fen.find(' ');
  std::string placement = fen.substr(0, space);
  std::string mirroredPlacement;
  size_t end = placement.size();
  while (true) {
    size_t slash = placement.rfind('/', end - 1);
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    for (size_t i = start; i < end; ++i) {
      char c = placement[i];
      mirroredPlacement += char(std::isupper(c) ? std::tolower(c) : std::toupper(c));
    }
    if (slash == std::string::npos) break;
    mirroredPlacement += '/';
    end = slash;
  }
  char side = fen[space + 1] == 'w' ? 'b' : 'w';
  return mirroredPlacement + ' ' + side + fen.substr(space + 2);
}

const char* const MIRROR_POSITIONS[] = {
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w - - 4 4",
    "r3k2r/pp3ppp/2n5/3p4/3P4/2N5/PP3PPP/R4RK1 b - - 0 14",
    "4k3/8/8/8/N2q3R/8/8/4K3 b - - 0 1",
    "6k1/5p2/6p1/8/7P/8/1R3PK1/4r3 w - - 0 40",
    "8/2P5/8/8/8/5k2/8/4K2n w - - 0 60",
};

// Each of the four 32-bit partial sums of the vector path collects the
// multiply-adds of the unit pairs (2j, 2j + 1) with j mod 4 equal to its
// index, from both halves. A clipped square lies in 0..QA^2, so a pair adds
// at most QA^2 times its positive weights and at least QA^2 times its
// negative ones, and no running sum may leave the 32-bit range.
void expectPartialSumsFit(const NnueNetwork& network) {
  constexpr int64_t MAX_SQUARE = NNUE_QA * NNUE_QA;
  int64_t highest[4] = {};
  int64_t lowest[4] = {};
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      // Written with a plain branch: GCC 12 at -O2 under the sanitizers gave
      // wrong sums for the form that picks the array with a conditional.
      int16_t weight = network.outputWeights[half][i];
      int partial = (i / 2) % 4;
      if (weight > 0) {
        highest[partial] += MAX_SQUARE * weight;
      } else {
        lowest[partial] += MAX_SQUARE * weight;
      }
    }
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_LE(highest[k], INT32_MAX);
    EXPECT_GE(lowest[k], INT32_MIN);
  }
}

TEST_F(ShippedNetworkTest, VectorPartialSumsCannotOverflow) { expectPartialSumsFit(shipped.network()); }

TEST_F(GeneratedNetworkTest, VectorPartialSumsCannotOverflow) { expectPartialSumsFit(generated.network()); }

// Both perspectives share one feature transformer, so any network scores a
// position and its colour-swapped mirror alike.
TEST_F(ShippedNetworkTest, MirroredPositionsScoreAlike) {
  for (const char* fen : MIRROR_POSITIONS) {
    EXPECT_EQ(shipped.scoreOf(fen), shipped.scoreOf(mirrored(fen))) << fen;
  }
}

// What any sound network gives: the start position near level for either side
// to move, a missing queen or rook clearly lost for the side without it.
TEST_F(ShippedNetworkTest, ScoresLikeASoundNetwork) {
  for (const char* fen : {START_FEN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"}) {
    EXPECT_LT(std::abs(shipped.scoreOf(fen)), 60) << fen;
  }
  const struct {
    const char* fen;
    int32_t atLeast;  // for the side to move, negated when it is the one short
  } advantages[] = {
      {"rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 500},
      {"rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", -500},
      {"rnbqkbn1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQq - 0 1", 250},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 200},
  };
  for (const auto& c : advantages) {
    int32_t score = shipped.scoreOf(c.fen);
    if (c.atLeast > 0) {
      EXPECT_GE(score, c.atLeast) << c.fen;
    } else {
      EXPECT_LE(score, c.atLeast) << c.fen;
    }
  }
}

TEST_F(GeneratedNetworkTest, ScoresMaterialAndPlacement) {
  const struct {
    const char* fen;
    int32_t score;
  } cases[] = {
      {START_FEN, 0},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", 0},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", -20},  // e4: advanced centre pawn
      {"rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 900},     // a queen up
      {"rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", -900},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR b KQkq - 0 1", 900},
      {"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", 315},  // centralised knight
      {"4k3/8/8/8/8/8/8/N3K3 w - - 0 1", 285},   // knight in the corner
      {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 317},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 500},
      {"4k3/R7/8/8/8/8/8/4K3 w - - 0 1", 520},  // rook on the seventh
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 100},
      {"4k3/P7/8/8/8/8/8/4K3 b - - 0 1", -160},  // pawn on the seventh
      {"4k3/8/8/8/N2q3R/8/8/4K3 b - - 0 1", 106},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    EXPECT_EQ(generated.scoreOf(c.fen), c.score);
  }
}

TEST_F(GeneratedNetworkTest, AManAddsTheSameWhateverElseIsOnTheBoard) {
  // Exactly linear up to large advantages: a knight on f3 is worth the same
  // 305 next to the start position's men, next to bare kings and next to
  // three extra queens.
  const struct {
    const char* without;
    const char* with;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R1BQKB1R w - - 0 1",
       "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/R1BQKB1R w - - 0 1"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/5N2/8/4K3 w - - 0 1"},
      {"4k3/8/8/8/8/8/8/QQQ1K3 w - - 0 1", "4k3/8/8/8/8/5N2/8/QQQ1K3 w - - 0 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with);
    EXPECT_EQ(generated.scoreOf(c.with) - generated.scoreOf(c.without), 305);
  }
}

TEST_F(GeneratedNetworkTest, HugeAdvantagesLevelOffWithoutWrapping) {
  // Eight queens and all other pieces against king and two pawns.
  int32_t huge = generated.scoreOf("7k/6pp/8/8/8/8/QQQQQQQQ/RNB1KBNR w - - 0 1");
  EXPECT_GT(huge, 3200);
  EXPECT_LT(huge, 3900);
  EXPECT_EQ(generated.scoreOf("7k/6pp/8/8/8/8/QQQQQQQQ/RNB1KBNR b - - 0 1"), -huge);
  EXPECT_LE(generated.scoreOf("7k/6pp/8/8/8/8/QQQQQQQ1/RNB1KBNR w - - 0 1"), huge);
}

}  // namespace
