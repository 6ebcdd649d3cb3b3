/*
 * Checks the attack table that Board keeps up to date as pieces move: the per-square, per-colour
 * attack words read after setFen, their updates through removePiece and placePiece, and how
 * attackerCount and highestSliderDirection decode them. Incremental updates are checked against a
 * full rebuild of a copied board.
 */
#include <gtest/gtest.h>

#include "board/board.h"
#include "support/board_consistency.h"

namespace {

// Squares number file * 8 + rank: a2 is 1, b1 is 8, e2 is 4 * 8 + 1 = 33, and square 56 below is
// h1.
constexpr Square A1 = 0, A2 = 1, A3 = 2, A4 = 3, A5 = 4, B1 = 8, D1 = 24, E2 = 33, E3 = 34, F3 = 42;

TEST(AttackTable, StartPositionWhiteWords) {
  Board board;
  ASSERT_TRUE(board.setFen(START_FEN));
  // e3 is reached only by the d2 and f2 pawns; f3 by the e2 and g2 pawns and also by the g1
  // knight.
  EXPECT_EQ(board.attacks.word[E3][WHITE], 0x6000000u);
  EXPECT_EQ(board.attacks.word[F3][WHITE], 0xE000000u);
  AttackWord e2 = board.attacks.word[E2][WHITE];
  EXPECT_EQ(e2, (1u << 9) | (1u << 15) | KING_ATTACK | ONE_KNIGHT);  // f1 bishop, d1 queen
  EXPECT_EQ(board.attacks.word[D1][WHITE], KING_ATTACK);
  uint64_t ranksOneToThree = 0;
  for (Square s = 0; s < 64; s++)
    if (rankOf(s) <= 2 && s != A1 && s != 56) ranksOneToThree |= uint64_t(1) << s;
  EXPECT_EQ(board.attacks.attacked[WHITE], ranksOneToThree);
}

class RookAndPawnFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(board.setFen("8/8/8/8/P7/8/8/R3K2k w - - 0 1")); }
  AttackWord white(Square s) const { return board.attacks.word[s][WHITE]; }
  Board board;
};

TEST_F(RookAndPawnFile, WordsAlongTheFile) {
  // From a2 to a4 the same field holds the a1 rook's distance, 1, 2 and 3. a5 reads 0 because the
  // a4 pawn blocks the ray, and that pawn attacks only b5.
  EXPECT_EQ(white(A2), 0x1000u);
  EXPECT_EQ(white(A3), 0x2000u);
  EXPECT_EQ(white(A4), 0x3000u);
  EXPECT_EQ(white(A5), 0u);
  EXPECT_EQ(white(B1), 0x40000u);
  // b1 and d1 hold the rook's distance along the rank, 1 and 3, in one field; d1 also carries the
  // e1 king.
  EXPECT_EQ(white(D1), (3u << 18) | KING_ATTACK);
}

TEST_F(RookAndPawnFile, RemovingThePawnLengthensTheRay) {
  board.squares[A4] = EMPTY;
  board.attacks.removePiece(WHITE_PAWN, A4);
  // With a4 empty the rook's distance in direction 4 to a5..a8 equals the rank, 4 to 7.
  for (int rank = 4; rank < 8; rank++) EXPECT_EQ(sliderField(white(makeSquare(0, rank)), 4), rank);
  Board fresh = board;
  // A full rebuild of a copy must give exactly the words that the incremental removal left.
  fresh.attacks.rebuild();
  for (Square s = 0; s < 64; s++) EXPECT_EQ(white(s), fresh.attacks.word[s][WHITE]) << s;
}

TEST_F(RookAndPawnFile, PlacingAPieceShortensTheRay) {
  board.attacks.placePiece(BLACK_KNIGHT, A3);
  board.squares[A3] = BLACK_KNIGHT;
  // The knight on a3 is still reached at distance 2, but the ray ends there, so a4 reads 0.
  EXPECT_EQ(sliderField(white(A3), 4), 2);
  EXPECT_EQ(sliderField(white(A4), 4), 0);
}

TEST(AttackTable, KnightCounts) {
  Board board;
  // Six knights are placed so that several squares are reached by more than one; the expected
  // count comes from knight-move geometry alone.
  ASSERT_TRUE(board.setFen("k7/8/8/2N1N3/1N3N2/8/2N1N3/K7 w - - 0 1"));
  for (Square s = 0; s < 64; s++) {
    int knights = 0;
    for (int i = 0; i < board.pieceList[WHITE_KNIGHT].count; i++) {
      int dr = std::abs(rankOf(s) - rankOf(board.pieceList[WHITE_KNIGHT].square[i]));
      int df = std::abs(fileOf(s) - fileOf(board.pieceList[WHITE_KNIGHT].square[i]));
      knights += (dr == 1 && df == 2) || (dr == 2 && df == 1);
    }
    EXPECT_EQ(int(board.attacks.word[s][WHITE] >> KNIGHT_COUNT_SHIFT), knights) << s;
  }
}

TEST(AttackTable, AttackerCountAndCheckerDirection) {
  // Two slider fields, one pawn and two knights make five attackers; 1u << 21 sets the highest
  // direction field, 7.
  AttackWord w = (3u << 6) | (1u << 21) | PAWN_ATTACK_A_SIDE | 2 * ONE_KNIGHT;
  EXPECT_EQ(attackerCount(w), 5);
  EXPECT_EQ(highestSliderDirection(w), 7);
  EXPECT_EQ(attackerCount(KING_ATTACK | PAWN_ATTACK_H_SIDE), 2);
}

}  // namespace
