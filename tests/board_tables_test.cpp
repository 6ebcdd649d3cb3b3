/*
 * Checks the precomputed move tables: per-square linked lists of move nodes for each piece, the
 * square-relation and ray tables, and the Zobrist keys. A list is walked through next, while
 * nextRay jumps to the first node of the following ray. The Zobrist tests rebuild the generator
 * from its seed, check it against std::mt19937, then draw the keys again in their fixed order.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "board/board.h"
#include "board/geometry.h"
#include "board/move_nodes.h"
#include "board/zobrist.h"

namespace {

// Follows next until null, so the comparisons check the order of the list as well as its contents.
std::vector<int> targets(const MoveNode* head) {
  std::vector<int> squares;
  for (const MoveNode* n = head; n; n = n->next) squares.push_back(n->target);
  return squares;
}

int listLength(const MoveNode* head) { return int(targets(head).size()); }

TEST(MoveNodes, KnightLists) {
  // Squares are file * 8 + rank: c2 is 2 * 8 + 1 = 17 and b3 is 1 * 8 + 2 = 10.
  EXPECT_EQ(targets(knightNodes[0]), (std::vector<int>{17, 10}));  // a1: c2, b3
  EXPECT_EQ(listLength(knightNodes[63]), 2);
  EXPECT_EQ(listLength(knightNodes[makeSquare(3, 3)]), 8);
  for (const MoveNode* n = knightNodes[makeSquare(3, 3)]; n; n = n->next) {
    EXPECT_EQ(n->dir, -3);
    // Each knight target is a ray of its own, so jumping to the next ray moves on by just one
    // node.
    EXPECT_EQ(n->next, n->nextRay);
  }
}

TEST(MoveNodes, RookListOfA1) {
  // a2 to a8 come first, then b1 to h1 in steps of 8.
  std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32, 40, 48, 56};
  EXPECT_EQ(targets(rookNodes[0]), expected);
  const MoveNode* b1 = rookNodes[0];
  while (b1->target != 8) b1 = b1->next;
  for (const MoveNode* n = rookNodes[0]; n != b1; n = n->next) {
    EXPECT_EQ(n->dir, 0);
    // Every node on the a-file ray jumps to b1, so a blocker skips the rest of the ray in one
    // step.
    EXPECT_EQ(n->nextRay, b1);
  }
  for (const MoveNode* n = b1; n; n = n->next) {
    EXPECT_EQ(n->dir, 2);
    // The last ray has no successor, which ends a walk through the rays.
    EXPECT_EQ(n->nextRay, nullptr);
  }
  EXPECT_EQ(b1->dist, 1);
  EXPECT_EQ(b1->move, makeMoveWord(0, 8));
}

TEST(MoveNodes, QueenListIsRookThenBishopList) {
  // The corner, centre and far-corner cases check that the queen list is the rook list followed by
  // the bishop list.
  for (Square s : {0, 27, 63}) {
    std::vector<int> rook = targets(rookNodes[s]), bishop = targets(bishopNodes[s]);
    rook.insert(rook.end(), bishop.begin(), bishop.end());
    EXPECT_EQ(targets(queenNodes[s]), rook);
  }
  // d4: rays 0, 4, 6, 2 then 1, 3, 7, 5 -> eight ray starts.
  int starts = 0;
  for (const MoveNode* n = queenNodes[makeSquare(3, 3)]; n; n = n->nextRay) starts++;
  EXPECT_EQ(starts, 8);
}

TEST(MoveNodes, PieceNodesByCode) {
  // Pawns have no node list, and both colours of a piece share one table.
  EXPECT_EQ(pieceNodes[WHITE_PAWN], nullptr);
  EXPECT_EQ(pieceNodes[BLACK_KNIGHT], knightNodes);
  EXPECT_EQ(pieceNodes[WHITE_BISHOP], bishopNodes);
  EXPECT_EQ(pieceNodes[BLACK_ROOK], rookNodes);
  EXPECT_EQ(pieceNodes[WHITE_QUEEN], queenNodes);
  EXPECT_EQ(pieceNodes[BLACK_KING], kingNodes);
}

TEST(Geometry, SquareRelations) {
  constexpr Square A1 = 0, A5 = 4, B1 = 8, B3 = 10, B4 = 11, C2 = 17, C3 = 18, E1 = 32, E8 = 39;
  EXPECT_EQ(SquareRelation[E1][E8], 225);
  EXPECT_EQ(SquareRelation[E1][A5], 1 + 7 * 4 + 4 * 32);
  // The knight-jump pairs b1-c3, a1-b3 and a1-c2 share one value, while the unrelated pair a1-b4
  // and a square with itself give 0.
  EXPECT_EQ(SquareRelation[B1][C3], 2);
  EXPECT_EQ(SquareRelation[A1][B3], 2);
  EXPECT_EQ(SquareRelation[A1][C2], 2);
  EXPECT_EQ(SquareRelation[A1][B4], 0);
  EXPECT_EQ(SquareRelation[A1][A1], 0);
}

TEST(Geometry, RaySquares) {
  EXPECT_EQ(RaySquares[makeSquare(3, 3)][1][2], makeSquare(5, 5));
  // From a1, the ray to a8 holds 7 squares and ray 4 holds none.
  EXPECT_EQ(RayLength[0][0], 7);
  EXPECT_EQ(RayLength[0][4], 0);
  EXPECT_EQ(RayLength[makeSquare(3, 3)][3], 3);
}

// The generator against the standard library's MT19937 loaded with the same
// state (624 state words, then the index).
TEST(Zobrist, GeneratorMatchesReferenceMt19937) {
  std::ostringstream state;
  uint32_t word = ZOBRIST_SEED;
  // Each state word is the previous one times 69069, wrapping modulo 2^32.
  for (int i = 0; i < 624; i++) {
    state << word << ' ';
    word *= 69069u;
  }
  // An index of 624 makes the reference regenerate its whole state before its first output.
  state << 624;
  std::mt19937 reference;
  std::istringstream(state.str()) >> reference;
  Mt19937 generator(ZOBRIST_SEED);
  // 2000 draws cross several 624-word regenerations, so the twist itself is compared, not just the
  // first block.
  for (int i = 0; i < 2000; i++) ASSERT_EQ(generator.next(), reference()) << i;
}

TEST(Zobrist, KeysFollowTheDrawingOrder) {
  Mt19937 generator(ZOBRIST_SEED);
  // A key takes two draws, with the first draw as the low 32 bits.
  auto key = [&] {
    uint64_t low = generator.next();
    return low | (uint64_t(generator.next()) << 32);
  };
  EXPECT_EQ(ZobristKeys.side, key());
  EXPECT_EQ(ZobristKeys.castle[WHITE_KING_SIDE], key());
  EXPECT_EQ(ZobristKeys.castle[WHITE_QUEEN_SIDE], key());
  EXPECT_EQ(ZobristKeys.castle[BLACK_KING_SIDE], key());
  EXPECT_EQ(ZobristKeys.castle[BLACK_QUEEN_SIDE], key());
  // There are 65 en passant keys (indices 0 through 64), followed by the piece-square keys,
  // piece-major.
  for (int i = 0; i <= 64; i++) EXPECT_EQ(ZobristKeys.epKey[i], key());
  for (int p = 0; p < 12; p++)
    for (int s = 0; s < 64; s++) EXPECT_EQ(ZobristKeys.pieceSquare[p][s], key());
}

}  // namespace
