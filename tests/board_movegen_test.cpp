/*
 * Pins down move generation exactly. Each case lists the coordinate moves in the order
 * generatedMoves returns them for the ALL or CAPTURES generator, so any change to order, pin
 * handling, check evasion, en passant or castling shows up as a string difference. Further tests
 * check that mate and stalemate leave no legal moves and that isLegalMove matches whole move
 * words.
 */
#include <gtest/gtest.h>

#include "board/movegen.h"
#include "support/move_strings.h"

namespace {

struct GeneratedCase {
  const char* name;
  const char* fen;
  Generator generator;
  const char* moves;  // exact generation order
};

// In the start position pawns come from h2 back to a2, and the g1 knight before b1, because piece
// lists are walked from their last entry. Promotions expand as q, n, r, b. The CAPTURES generator
// yields queen promotions, quiet ones included, and never castling.
const GeneratedCase GENERATED_CASES[] = {
    {"start position", START_FEN, Generator::ALL,
     "h2h3 h2h4 g2g3 g2g4 f2f3 f2f4 e2e3 e2e4 d2d3 d2d4 c2c3 c2c4 b2b3 b2b4 a2a3 a2a4 g1h3 g1f3 b1c3 b1a3"},
    {"promotion expands to four moves", "k7/4P3/8/8/8/8/8/K7 w - - 0 1", Generator::ALL,
     "e7e8q e7e8n e7e8r e7e8b a1a2 a1b2 a1b1"},
    {"captures generator promotes to queen only", "k7/4P3/8/8/8/8/8/K7 w - - 0 1", Generator::CAPTURES, "e7e8q"},
    {"captures generator: captures, capture-promotions, no castling", "r3k2r/1P6/5n2/3p4/4N3/8/8/R3K2R w KQkq - 0 1",
     Generator::CAPTURES, "b7b8q b7a8q e4f6 h1h8 a1a8"},
    {"black pawns move down and capture", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", Generator::ALL,
     "a2a1q a2a1n a2a1r a2a1b e8f8 e8f7 e8e7 e8d7 e8d8"},
    {"rook pinned on a file moves along it", "4r2k/8/8/8/4R3/8/8/4K3 w - - 0 1", Generator::ALL,
     "e4e5 e4e6 e4e7 e4e8 e4e3 e4e2 e1e2 e1f2 e1f1 e1d1 e1d2"},
    {"knight pinned on a diagonal has no moves", "k7/8/8/8/8/2b5/3N4/4K3 w - - 0 1", Generator::ALL,
     "e1e2 e1f2 e1f1 e1d1"},
    {"en passant uncovering a rank check is not generated", "8/8/8/K2Pp2r/8/8/8/7k w - e6 0 1", Generator::ALL,
     "d5d6 a5a6 a5b6 a5b5 a5b4 a5a4"},
    {"en passant uncovering a diagonal check is not generated", "7k/8/5b2/3Pp3/8/8/1K6/8 w - e6 0 1", Generator::ALL,
     "d5d6 b2b3 b2c3 b2c2 b2c1 b2b1 b2a1 b2a2 b2a3"},
    {"plain en passant", "7k/8/8/3Pp3/8/8/8/K7 w - e6 0 1", Generator::ALL, "d5d6 d5e6 a1a2 a1b2 a1b1"},
    {"en passant capture of a checking pawn", "8/8/8/3pP3/4K3/8/8/7k w - d6 0 1", Generator::ALL,
     "e4f5 e4f4 e4f3 e4e3 e4d3 e4d4 e4d5 e5d6"},
    {"double check allows king moves only", "4r2k/8/8/8/8/5n2/3B4/4K3 w - - 0 1", Generator::ALL, "e1f2 e1f1 e1d1"},
    {"king may not step away along the checking file", "4r2k/8/8/8/4K3/8/8/8 w - - 0 1", Generator::ALL,
     "e4f5 e4f4 e4f3 e4d3 e4d4 e4d5"},
    {"interpositions from the king outward, capture last", "4r2k/8/8/8/1Q6/8/8/4K3 w - - 0 1", Generator::ALL,
     "e1f2 e1f1 e1d1 e1d2 b4e4 b4e7"},
    {"knight check answered by king moves and capture", "7k/8/8/8/8/3n4/8/R3K3 w - - 0 1", Generator::ALL,
     "e1e2 e1f1 e1d1 e1d2"},
    {"castling through an attacked square is not generated", "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", Generator::ALL,
     "h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g1 h1f1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1 e1f2 e1d1 e1c1"},
    {"both castlings of black", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", Generator::ALL,
     "h8h7 h8h6 h8h5 h8h4 h8h3 h8h2 h8h1 h8g8 h8f8 a8a7 a8a6 a8a5 a8a4 a8a3 a8a2 a8a1 a8b8 a8c8 a8d8 e8f8 e8f7 "
     "e8e7 e8d7 e8d8 e8c8 e8g8"},
};

// Both sides are space-separated strings compared character for character, so order counts as much
// as content.
TEST(MoveGeneration, ExactOrder) {
  for (const GeneratedCase& c : GENERATED_CASES)
    EXPECT_EQ(generatedMoves(c.fen, c.generator), c.moves) << c.name << ": " << c.fen;
}

TEST(MoveGeneration, NoMovesForMateAndStalemate) {
  const char* cases[] = {
      "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",  // fool's mate
      "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",                                 // stalemate
      "R6k/6pp/8/8/8/8/8/K7 b - - 0 1",                                 // back-rank mate
  };
  for (const char* fen : cases) {
    Board board;
    ASSERT_TRUE(board.setFen(fen)) << fen;
    // Mate and stalemate both give zero here; gameStatus is what tells them apart.
    EXPECT_EQ(countLegalMoves(board), 0) << fen;
  }
}

TEST(MoveGeneration, IsLegalMoveComparesWholeWords) {
  Board board;
  ASSERT_TRUE(board.setFen("k7/4P3/8/8/8/8/8/K7 w - - 0 1"));
  constexpr Square E7 = 38, E8 = 39, A1 = 0, A2 = 1;
  // With a pawn on e7 the bare push to e8 is not generated; only the four promotion words are.
  EXPECT_TRUE(isLegalMove(board, makeMoveWord(E7, E8, WHITE_KNIGHT)));
  EXPECT_FALSE(isLegalMove(board, makeMoveWord(E7, E8)));
  EXPECT_TRUE(isLegalMove(board, makeMoveWord(A1, A2)));
  // makeMoveWord(A1, A2) is legal but the bare from | to << 6 word is not, so makeMoveWord sets a
  // promotion field that the bare word lacks, and isLegalMove compares that field too.
  EXPECT_FALSE(isLegalMove(board, A1 | (A2 << 6)));  // promotion field missing
}

}  // namespace
