/*
 * Tests move text in both directions. Coordinate strings such as e2e4 go through moveToText,
 * parseCoordinateMove and isCoordinateMoveText, and SAN goes through parseSanMove and moveToSan.
 * Tables give exact expectations for accepted and refused text. A random-game test checks that
 * each generated move's SAN reads back as the same move word. Squares number file * 8 + rank, so
 * e7 is 38 and e8 is 39.
 */
#include <gtest/gtest.h>

#include <random>

#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"

namespace {

TEST(MoveText, CoordinateText) {
  // A promotion appends its lower-case piece letter; without a third argument the text is four
  // characters.
  EXPECT_EQ(moveToText(makeMoveWord(38, 39, WHITE_QUEEN)), "e7e8q");
  EXPECT_EQ(moveToText(makeMoveWord(39, 55)), "e8g8");
  EXPECT_EQ(squareText(0), "a1");
  EXPECT_EQ(squareText(63), "h8");
}

TEST(MoveText, CoordinateParsing) {
  const struct {
    const char* text;
    bool accepted;
    Move move;
  } cases[] = {
      {"e2e4", true, makeMoveWord(33, 35)},
      {"a7a8n", true, makeMoveWord(6, 7, WHITE_KNIGHT)},
      {"b7b8b", true, makeMoveWord(14, 15, 4)},
      {"h2h1r", true, makeMoveWord(57, 56, WHITE_ROOK)},
      {"a7a8Q", false, 0},
      {"e2e4e", false, 0},
      {"i2i4", false, 0},
      {"e2-e4", false, 0},
      {"e0e4", false, 0},
      {"e2e", false, 0},
      {"", false, 0},
      {"e2e4q ", false, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 means an accepted parse must really have written the move.
    Move move = -1;
    // The parser and the text test must agree on every case: exactly four or five characters,
    // files a to h, ranks 1 to 8, and a lower-case promotion letter only. h2h1r maps to
    // WHITE_ROOK, so the promotion field holds the white piece code whichever side promotes.
    EXPECT_EQ(parseCoordinateMove(c.text, move), c.accepted) << c.text;
    EXPECT_EQ(isCoordinateMoveText(c.text), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(move, c.move) << c.text;
    }
  }
}

struct SanCase {
  const char* fen;
  const char* text;
  const char* move;  // coordinate text, or nullptr when refused
};

// The knights on b1 and d1 both reach c3.
const char* const KNIGHTS_FEN = "4k3/8/8/8/8/8/8/RN1NK2R w K - 0 1";

// Trailing + and !? are skipped. A piece letter after = may be lower case but not K, and = with
// nothing after it is refused. a8 with no = gives a move word without a promotion piece.
const SanCase SAN_CASES[] = {
    {START_FEN, "Nf3", "g1f3"},
    {START_FEN, "Nf3+", "g1f3"},
    {START_FEN, "Nf3!?", "g1f3"},
    {START_FEN, "e4", "e2e4"},
    {START_FEN, "Ng1f3", "g1f3"},
    {START_FEN, "Nh1f3", "h1f3"},  // origin and destination given: taken from the text alone
    {START_FEN, "Qd3", nullptr},
    {START_FEN, "Xe4", nullptr},
    {START_FEN, "0-0", nullptr},
    {START_FEN, "e9", nullptr},
    {START_FEN, "z4", nullptr},
    {START_FEN, "Nz3", nullptr},
    {START_FEN, "", nullptr},
    {START_FEN, "+", nullptr},
    {START_FEN, "N", nullptr},
    {KNIGHTS_FEN, "Nbc3", "b1c3"},
    {KNIGHTS_FEN, "Ndc3", "d1c3"},
    {KNIGHTS_FEN, "Nc3", "d1c3"},  // ambiguous: the first generated (later in the piece list)
    {KNIGHTS_FEN, "O-O", "e1g1"},
    {KNIGHTS_FEN, "O-O-O", "e1c1"},
    {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "O-O", "e8g8"},
    {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "O-O-O", "e8c8"},
    {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", "R1a2", "a1a2"},
    {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", "R3a2", "a3a2"},
    {"3qk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8=Q", "e7d8q"},
    {"3qk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8=n", "e7d8n"},
    {"3qk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8=K", nullptr},
    {"3qk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8=", nullptr},
    {"3qk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=R", nullptr},  // the king blocks the push
    {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=R", "a7a8r"},
    {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8", "a7a8"},  // promotion field from the text
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "exd5", "e4d5"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "cxd5", nullptr},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "exd", nullptr},
};

TEST(MoveText, SanParsing) {
  for (const SanCase& c : SAN_CASES) {
    Board board;
    ASSERT_TRUE(board.setFen(c.fen)) << c.fen;
    Move move = 0;
    bool accepted = parseSanMove(c.text, board, move);
    EXPECT_EQ(accepted, c.move != nullptr) << c.fen << " " << c.text;
    // A refused text has nothing to compare; an accepted move is checked through its coordinate
    // text.
    if (accepted && c.move) {
      EXPECT_EQ(moveToText(move), c.move) << c.fen << " " << c.text;
    }
  }
}

struct SanWritingCase {
  const char* fen;
  const char* move;
  const char* san;
};

// Disambiguation uses the origin file first, the rank when the file is shared, and both when file
// and rank are each shared with another piece. A piece whose move to that square is illegal does
// not count. Check and mate marks are appended.
const SanWritingCase SAN_WRITING_CASES[] = {
    {START_FEN, "e2e4", "e4"},
    {START_FEN, "g1f3", "Nf3"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
    {"r3k2r/8/8/8/8/8/8/3K4 b kq - 0 1", "e8c8", "O-O-O+"},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8q", "b8=Q+"},
    {"2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7c8n", "bxc8=N"},
    // Two knights reach d2: the file tells them apart.
    {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1d2", "Nbd2"},
    // Two rooks on the a file reach a4: the rank does.
    {"7k/R7/8/8/8/8/8/R3K3 w - - 0 1", "a1a4", "R1a4"},
    // Three queens reach e4: h7 shares its file with h4 and its rank with b7,
    // so it needs both; h4 shares only its file.
    {"4k3/1Q5Q/8/8/7Q/8/8/4K3 w - - 0 1", "h7e4", "Qh7e4+"},
    {"4k3/1Q5Q/8/8/7Q/8/8/4K3 w - - 0 1", "h4e4", "Q4e4+"},
    // A pinned knight does not make the other one ambiguous.
    {"4k3/4r3/8/8/8/8/4N3/1N2K3 w - - 0 1", "b1c3", "Nc3"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8#"},
};

TEST(MoveText, SanWriting) {
  for (const SanWritingCase& c : SAN_WRITING_CASES) {
    Board board;
    ASSERT_TRUE(board.setFen(c.fen)) << c.fen;
    Move move;
    ASSERT_TRUE(parseCoordinateMove(c.move, move));
    // moveToSan is only ever given legal moves.
    ASSERT_TRUE(isLegalMove(board, move)) << c.fen << " " << c.move;
    EXPECT_EQ(moveToSan(board, move), c.san) << c.fen << " " << c.move;
  }
}

// Every legal move of random games reads back from its SAN as itself.
TEST(MoveText, SanWritingReadsBack) {
  // Forty seeded games of up to 120 random plies; a game ends early when the side to move has no
  // legal move.
  std::mt19937 random(77);
  for (int game = 0; game < 40; game++) {
    Board board;
    board.setFen(START_FEN);
    for (int ply = 0; ply < 120; ply++) {
      MoveList list;
      // The list starts empty before generateMoves fills it.
      list.count = 0;
      generateMoves(board, list);
      if (list.count == 0) break;
      for (int i = 0; i < list.count; i++) {
        Move read = NO_MOVE;
        std::string san = moveToSan(board, list.moves[i]);
        ASSERT_TRUE(parseSanMove(san, board, read)) << board.toFen() << san;
        // The whole word must match, so the SAN must carry every promotion and disambiguation
        // detail.
        ASSERT_EQ(read, list.moves[i]) << board.toFen() << san;
      }
      Move move = list.moves[random() % list.count];
      makeMove(board, board.squares[moveFrom(move)], move);
    }
  }
}

}  // namespace
