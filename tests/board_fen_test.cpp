#include <gtest/gtest.h>

#include "board/board.h"
#include "support/board_consistency.h"

namespace {

TEST(Fen, StartPositionFields) {
  Board board;
  ASSERT_TRUE(board.setFen(START_FEN));
  EXPECT_EQ(board.ply, 0);
  EXPECT_EQ(board.phase, 0);
  EXPECT_EQ(board.material[WHITE], 4060);
  EXPECT_EQ(board.material[BLACK], 4060);
  EXPECT_EQ(board.pieceCount[WHITE], 16);
  EXPECT_EQ(board.pieceCount[BLACK], 16);
  for (int right = 0; right < 4; right++) EXPECT_EQ(board.castleRights[right], 1);
  EXPECT_EQ(board.epSquare, NO_SQUARE);
  EXPECT_EQ(board.toFen(), std::string(START_FEN) + " ");
  EXPECT_EQ(boardInconsistency(board), "");
}

TEST(Fen, PawnListFollowsReadingOrder) {
  Board board;
  ASSERT_TRUE(board.setFen(START_FEN));
  const PieceList& whitePawns = board.pieceList[WHITE_PAWN];
  ASSERT_EQ(whitePawns.count, 8);
  for (int file = 0; file < 8; file++) EXPECT_EQ(whitePawns.square[file], makeSquare(file, 1));
}

struct RoundTrip {
  const char* input;
  const char* written;
  int ply;
};

TEST(Fen, ReadAndWrite) {
  const RoundTrip cases[] = {
      // Fewer than 32 pieces with move number 1 count as move 15.
      {"8/8/8/8/8/8/8/K6k w - - 0 1", "8/8/8/8/8/8/8/K6k w - - 0 15 ", 28},
      // Missing clocks: halfmove 0 and ply -2 / -1, written as move 1.
      {"8/8/8/8/8/8/8/K6k w - -", "8/8/8/8/8/8/8/K6k w - - 0 1 ", -2},
      {"8/8/8/8/8/8/8/K6k b - -", "8/8/8/8/8/8/8/K6k b - - 0 1 ", -1},
      // Upper-case B is not black.
      {"8/8/8/8/8/8/8/K6k B - - 3 20", "8/8/8/8/8/8/8/K6k w - - 3 20 ", 38},
      // Tabs and ';' separate fields; a seventh field is ignored.
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR\tb;KQkq e3 0 1 extra",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 ", 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 5 40", "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 5 40 ", 78},
      // Missing ranks at the end are empty.
      {"4k3/8/4K3 w - - 0 1", "4k3/8/4K3/8/8/8/8/8 w - - 0 15 ", 28},
  };
  for (const RoundTrip& c : cases) {
    Board board;
    ASSERT_TRUE(board.setFen(c.input)) << c.input;
    EXPECT_EQ(board.toFen(), c.written) << c.input;
    EXPECT_EQ(board.ply, c.ply) << c.input;
    EXPECT_EQ(boardInconsistency(board), "") << c.input;
  }
}

TEST(Fen, EnPassantField) {
  Board board;
  ASSERT_TRUE(board.setFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
  EXPECT_EQ(board.epSquare, 34);
  ASSERT_TRUE(board.setFen(START_FEN));
  EXPECT_EQ(board.epSquare, NO_SQUARE);
}

// En-passant fields that no pawn has just passed read as "-".
TEST(Fen, UnusableEnPassantFieldReadsAsNone) {
  const char* cases[] = {
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq z9 0 1",   // not a square
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e33 0 1",  // not two characters
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq d3 0 1",   // no pawn in front
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e6 0 1",   // wrong rank
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1",   // wrong side
      "k7/8/8/3pPp2/2K5/8/8/8 w - f6 0 1",                             // another pawn gives check
  };
  for (const char* fen : cases) {
    Board board;
    ASSERT_TRUE(board.setFen(fen)) << fen;
    EXPECT_EQ(board.epSquare, NO_SQUARE) << fen;
    EXPECT_EQ(boardInconsistency(board), "") << fen;
  }
}

TEST(Fen, CastlingRightsNeedKingAndRook) {
  Board board;
  ASSERT_TRUE(board.setFen("r3k3/8/8/8/8/8/8/4K2R w KQkqX - 0 2"));
  EXPECT_EQ(board.toFen(), "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 2 ");
}

TEST(Fen, RefusedPositionsLeaveTheBoardUnchanged) {
  const char* cases[] = {
      "8/8/8/8/8/8/8/K6k w -",                                       // three fields
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPPP/RNBQKBNR w KQkq - 0 1",   // nine pawns in a rank
      "rnbqkbnr/p7p/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",         // nine squares
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPP/RNBQKBNR w KQkq - 0 1",     // seven squares
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1",  // nine ranks
      "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // unknown letter
      "8/8/8/8/8/8/8/K7 w - - 0 1",                                  // no black king
      "k7/8/8/8/8/8/8/KK6 w - - 0 1",                                // two white kings
      "k7/8/8/8/8/8/8/K6P w - - 0 1",                                // pawn on the first rank
      "k6p/8/8/8/8/8/8/K7 w - - 0 1",                                // pawn on the last rank
      "k7/8/8/8/8/8/8/KNNNNNNNNN w - - 0 1",                         // ten squares
      "k7/NNNNNNNN/NNN5/8/8/8/8/K7 w - - 0 1",                       // eleven knights
      "4k3/8/8/8/8/8/8/1p2K3 w - - 0 1",                             // black pawn on b1
      "4k1P1/8/8/8/8/8/8/4K3 w - - 0 1",                             // white pawn on g8
      "k7/QQQQQQQQ/8/8/8/8/PP6/K7 w - - 0 1",                        // more promoted than lost pawns
      "k6R/8/8/8/8/8/8/K7 w - - 0 1",                                // side not to move in check
      "kK6/8/8/8/8/8/8/8 w - - 0 1",                                 // touching kings
  };
  Board board;
  ASSERT_TRUE(board.setFen(START_FEN));
  for (const char* fen : cases) {
    EXPECT_FALSE(board.setFen(fen)) << fen;
    EXPECT_EQ(board.toFen(), std::string(START_FEN) + " ") << fen;
    EXPECT_EQ(boardInconsistency(board), "") << fen;
  }
}

TEST(Fen, SideToMoveMayBeInCheck) {
  Board board;
  ASSERT_TRUE(board.setFen("k7/8/8/8/8/8/8/K6r w - - 0 1"));
  EXPECT_TRUE(board.inCheck());
}

}  // namespace
