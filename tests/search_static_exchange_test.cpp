#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "board/board.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "search/static_exchange.h"
#include "support/move_strings.h"
#include "support/perft_positions.h"

namespace {

struct ExchangeCase {
  const char* what;
  const char* fen;
  const char* move;
  int expected;
};

// Values: pawn 100, knight 305, bishop 325, rook 500, queen 1000, king 0.
const ExchangeCase EXCHANGE_CASES[] = {
    {"pawn takes an undefended queen", "4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5", 1000},
    {"queen takes a pawn that a pawn defends", "4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", 100 - 1000},
    {"knight takes a rook that only a bishop defends", "7k/8/5b2/8/3r4/8/4N3/K7 w - - 0 1", "e2d4", 500 - 305},
    // Bishop takes knight, rook takes bishop: the opponent would lose 20, so
    // it does not start and the rook is won outright.
    {"a rook behind the knight wins the exchange", "7k/8/5b2/8/3r4/8/4N3/K2R4 w - - 0 1", "e2d4", 500},
    {"en passant counts the captured pawn as nothing", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 0},
    {"en passant into a king's recapture loses the pawn", "8/2k5/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", -100},
    {"quiet move onto a safe square", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a4", 0},
    {"quiet move onto a square a knight attacks", "4k3/1n6/8/8/8/8/8/R3K3 w - - 0 1", "a1a5", -500},
    // Only a pawn or slider that leaves a line uncovers the piece behind it: the
    // rook behind a pushed pawn does not join.
    {"a straight push uncovers nothing", "7k/8/8/3p4/8/4P3/8/4R2K w - - 0 1", "e3e4", -100},
    // Rook takes, bishop takes rook, the queen behind the rook takes the bishop:
    // the opponent's gain is min(500, 500 - 325) = 175.
    {"own queen behind the capturing rook", "7k/5b2/8/3n4/8/8/3R4/3Q3K w - - 0 1", "d2d5", 305 - 175},
    // Knight takes, bishop takes, rook takes, the queen behind the bishop
    // takes: the opponent keeps min(305, max(305 - 325, 305 - 325 + 500)) = 305.
    {"opponent's queen behind its bishop", "7k/5q2/4b3/3p4/8/2N5/8/3R3K w - - 0 1", "c3d5", 100 - 305},
    {"opponent's rook behind the capturing rook", "7k/8/8/3p4/3R4/8/7K/3r4 w - - 0 1", "d4d5", 100 - 500},
    // Pawn takes, pawn retakes, the bishop behind the first pawn retakes.
    {"own bishop behind the capturing pawn", "7k/8/2p5/3n4/4P3/5B2/7K/8 w - - 0 1", "e4d5", 305},
    // The rook (piece code 7) goes before the queen (9) although the queen's
    // direction number is lower: rook, rook, queen gives the opponent 305;
    // queen first would give it only -195.
    {"the cheaper slider recaptures first", "3q3k/8/8/3p3r/8/2N5/8/1K1R4 w - - 0 1", "c3d5", 100 - 305},
    // The king is the only defender but the rook still attacks: the king may
    // not recapture, the sequence is empty and the pawn is won.
    {"a king that may not recapture", "8/8/4k3/3p4/8/2N5/8/3R3K w - - 0 1", "c3d5", 100},
    {"a king that recaptures the last attacker", "8/8/4k3/3p4/8/2N5/8/7K w - - 0 1", "c3d5", 100 - 305},
    // Black to move: mirror images of white cases above.
    {"black: knight takes a rook that only a bishop defends", "k7/4n3/8/3R4/8/5B2/8/7K b - - 0 1", "e7d5", 500 - 305},
    {"black: a rook behind the knight", "k2r4/4n3/8/3R4/8/5B2/8/7K b - - 0 1", "e7d5", 500},
    {"black: own bishop behind the capturing pawn", "8/7k/5b2/4p3/3N4/2P5/8/7K b - - 0 1", "e5d4", 305},
};

void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.what << " (" << c.fen << ", " << c.move << ")"; }

// The case's description in upper camel case, as the test's name.
std::string caseName(const testing::TestParamInfo<ExchangeCase>& info) {
  std::string name;
  bool startsWord = true;
  for (const char* c = info.param.what; *c; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) {
      startsWord = true;
      continue;
    }
    name += startsWord ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
    startsWord = false;
  }
  return name;
}

class StaticExchangeCases : public testing::TestWithParam<ExchangeCase> {};

TEST_P(StaticExchangeCases, MaterialOutcome) {
  const ExchangeCase& c = GetParam();
  Board board;
  ASSERT_TRUE(board.setFen(c.fen)) << c.fen;
  Move move = moveOf(c.move);
  EXPECT_EQ(staticExchange(board, move), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(StaticExchange, StaticExchangeCases, testing::ValuesIn(EXCHANGE_CASES), caseName);

// Knight takes knight on d5, then knights, rooks and queens alternate, black
// first: bN wN bN wN bN wN bN, wR (d3) bR (d6) wR (d2, x-ray) bR (d7, x-ray),
// wQ (d1, x-ray) and, when present, bQ (d8, x-ray): 13 captures after the
// move. Black's running gains g1..g13 are
//   305 0 305 0 305 0 305 0 500 0 500 0 1000.
// Folding from the end, white choosing (min) at odd steps and black (max) at
// even ones: g13 = 1000 -> max(0, .) 1000 -> min(500, .) 500 -> ... 500 ->
// min(305, .) 305 -> ... -> min(305, 305) = 305, so the knight trade is even:
// 305 - 305 = 0. Without the black queen the last capture is white's (g12 = 0)
// and the fold gives 0 at every level: black does not start and white wins
// the knight, 305. A sequence cut off after eight captures would end at
// g8 = 0 and also give 305.
TEST(StaticExchange, ThirteenCapturesAreFoldedExactly) {
  Board board;
  Move move = moveOf("c3d5");
  ASSERT_TRUE(board.setFen("3q3k/2nrn3/1n1r1n2/3n4/1N3N2/2NRN3/3R4/3Q3K w - - 0 1"));
  EXPECT_EQ(staticExchange(board, move), 0);
  ASSERT_TRUE(board.setFen("7k/2nrn3/1n1r1n2/3n4/1N3N2/2NRN3/3R4/3Q3K w - - 0 1"));
  EXPECT_EQ(staticExchange(board, move), 305);
}

// Pawn c4 takes d5, then bP c6 (a-side first), wP e4, bP e6, four knights
// each, wQ d2, bR d7, wR d1 (x-ray), bQ d8 (x-ray): 15 captures. Black's gains
//   100 0 100 0 305 0 305 0 305 0 305 0 1000 500 1000
// fold to max(0, ...) = 1000 at g12, min(305, 1000) = 305 at g11, and down to
// min(100, 100) = 100 at g1: the pawns are traded, 100 - 100 = 0. Cut off
// after eight captures the fold would give 0 for black and 100 for white.
TEST(StaticExchange, FifteenCapturesWithBothPawnsOfEachSide) {
  Board board;
  ASSERT_TRUE(board.setFen("3q3k/2nrn3/1np1pn2/3p4/1NP1PN2/2N1N3/3Q4/3R2K1 w - - 0 1"));
  Move move = moveOf("c4d5");
  EXPECT_EQ(staticExchange(board, move), 0);
}

// Whatever the exchange, the side to move never wins more than the victim and
// never loses more than the mover (it would not start recapturing a lost
// cause). Checked for every move two plies deep from the perft positions.
TEST(StaticExchange, StaysBetweenLosingTheMoverAndWinningTheVictim) {
  int checked = 0;
  auto check = [&checked](const Board& board) {
    MoveList list;
    list.count = 0;
    generateMoves(board, list);
    for (int i = 0; i < list.count; i++) {
      Move move = list.moves[i];
      int victim = PIECE_VALUE[board.squares[moveTo(move)]];
      int mover = PIECE_VALUE[board.squares[moveFrom(move)]];
      int value = staticExchange(board, move);
      EXPECT_LE(value, victim) << board.toFen() << " " << moveToText(move);
      EXPECT_GE(value, victim - mover) << board.toFen() << " " << moveToText(move);
      checked++;
    }
  };
  for (const PerftPosition& position : standardPerftPositions()) {
    Board root;
    ASSERT_TRUE(root.setFen(position.fen));
    MoveList first;
    first.count = 0;
    generateMoves(root, first);
    for (int i = 0; i < first.count; i++) {
      Board child = root;
      makeMove(child, child.squares[moveFrom(first.moves[i])], first.moves[i]);
      check(child);
    }
  }
  EXPECT_EQ(checked, 6723);  // the depth-2 perft counts of the positions added up
}

}  // namespace
