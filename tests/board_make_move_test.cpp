/*
 * Plays moves with makeMove and makeNullMove and checks what they leave. The FEN and Zobrist hash
 * must match a board read fresh from that FEN, and piece lists must keep their slot rules. The
 * pawn-king hash, material, phase and clocks must change only as each kind of move requires.
 * playMoves checks board consistency after every move.
 */
#include <gtest/gtest.h>

#include "board/make_move.h"
#include "board/move_text.h"
#include "board/perft.h"
#include "board/zobrist.h"
#include "support/board_consistency.h"
#include "support/move_strings.h"
#include "support/piece_list_order.h"

namespace {

// Plays coordinate moves (trusted legal) on a board set from FEN.
Board playMoves(const std::string& fen, const std::vector<const char*>& moves) {
  Board board;
  EXPECT_TRUE(board.setFen(fen)) << fen;
  for (const char* text : moves) {
    Move move = moveOf(text);
    // The moving piece is read from the origin square, so each move must be legal in the current
    // position; nothing here checks it.
    makeMove(board, board.squares[moveFrom(move)], move);
    EXPECT_EQ(boardInconsistency(board), "") << text;
  }
  return board;
}

uint64_t hashOfFen(const std::string& fen) {
  Board board;
  EXPECT_TRUE(board.setFen(fen)) << fen;
  return board.hash;
}

struct Transition {
  const char* name;
  const char* fen;
  std::vector<const char*> moves;
  const char* result;  // FEN written after the moves
};

// Reaching a position by moves gives the FEN and the hash that reading the
// resulting FEN gives: en passant, castling, promotion with capture, rights.
const Transition TRANSITIONS[] = {
    {"double push sets the en-passant square",
     START_FEN,
     {"e2e4"},
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 "},
    {"knight move keeps none", START_FEN, {"g1f3"}, "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1 "},
    {"en passant empties the captured pawn's square",
     "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 30",
     {"e2e4", "d4e3"},
     "4k3/8/8/8/8/4p3/8/4K3 w - - 0 31 "},
    {"white castles king-side",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 20",
     {"e1g1"},
     "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 4 20 "},
    {"white castles queen-side",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 20",
     {"e1c1"},
     "r3k2r/8/8/8/8/8/8/2KR3R b kq - 4 20 "},
    {"black castles both ways",
     "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 20",
     {"e8g8"},
     "r4rk1/8/8/8/8/8/8/R3K2R w KQ - 4 21 "},
    {"black castles queen-side",
     "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 20",
     {"e8c8"},
     "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 4 21 "},
    {"capturing the h8 rook ends black's king-side right",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 20",
     {"h1h8"},
     "r3k2R/8/8/8/8/8/8/R3K3 b Qq - 0 20 "},
    {"a rook leaving a1 ends only the queen-side right",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 20",
     {"a1a2"},
     "r3k2r/8/8/8/8/8/R7/4K2R b Kkq - 4 20 "},
    {"a king move ends both rights",
     "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 20",
     {"e1f1"},
     "r3k2r/8/8/8/8/8/8/R4K1R b kq - 4 20 "},
    {"promotion with capture on the corner",
     "r3k2r/1P6/8/8/8/8/8/4K3 w kq - 0 20",
     {"b7a8n"},
     "N3k2r/8/8/8/8/8/8/4K3 b k - 0 20 "},
};

// SCOPED_TRACE names the case in any failure raised by the checks inside playMoves.
TEST(MakeMove, ReachedPositionsMatchTheirFen) {
  for (const Transition& t : TRANSITIONS) {
    SCOPED_TRACE(t.name);
    Board board = playMoves(t.fen, t.moves);
    EXPECT_EQ(board.toFen(), t.result) << t.name;
    // The incrementally updated hash must equal the one setFen computes from scratch. For example,
    // after e2e4 d4e3 from move 30 the clock resets to 0 and black's reply makes the move number
    // 31.
    EXPECT_EQ(board.hash, hashOfFen(t.result)) << t.name;
  }
}

struct ListOrderCase {
  const char* name;
  const char* fen;
  std::vector<const char*> moves;
  // A piece code used to index Board::pieceList.
  int piece;
  const char* squares;  // the piece list after the moves, in list order
};

// Lists start in FEN reading order (rank 8 down, files a to h); the
// generators walk them from the last entry, so this order is the order of
// the generated moves.
const ListOrderCase LIST_ORDER_CASES[] = {
    {"a taken piece's entry gets the last one",
     "1r2k3/8/8/8/8/8/PPPP4/4K3 b - - 0 1",
     {"b8b2"},
     WHITE_PAWN,
     "a2 d2 c2"},
    {"a moving piece keeps its entry", "1r2k3/8/8/8/8/8/PPPP4/4K3 b - - 0 1", {"b8b2", "a2a3"}, WHITE_PAWN, "a3 d2 c2"},
    {"a capturing piece keeps its entry", "4k3/8/8/8/8/1p6/PPP5/4K3 w - - 0 1", {"a2b3"}, WHITE_PAWN, "b3 b2 c2"},
    {"the king-side rook keeps its entry", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1g1"}, WHITE_ROOK, "a1 f1"},
    {"the queen-side rook keeps its entry", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {"e8c8"}, BLACK_ROOK, "d8 h8"},
    {"a promoting pawn's entry gets the last one", "4k3/PPP5/8/8/8/8/8/Q3K3 w - - 0 1", {"a7a8q"}, WHITE_PAWN, "c7 b7"},
    {"the promoted piece is appended", "4k3/PPP5/8/8/8/8/8/Q3K3 w - - 0 1", {"a7a8q"}, WHITE_QUEEN, "a1 a8"},
    {"an en-passant victim's entry gets the last one",
     "4k3/8/8/8/3p4/8/4PPP1/4K3 w - - 0 1",
     {"e2e4", "d4e3"},
     WHITE_PAWN,
     "g2 f2"},
};

TEST(MakeMove, PieceListsKeepTheirOrderRules) {
  for (const ListOrderCase& c : LIST_ORDER_CASES) {
    SCOPED_TRACE(c.name);
    Board board = playMoves(c.fen, c.moves);
    // Removal moves the list's last entry into the freed slot. With pawns a2 b2 c2 d2, capturing
    // b2 puts d2 in its slot, giving a2 d2 c2. In the en-passant case e2e4 keeps slot 0, then its
    // capture moves g2 there, giving g2 f2.
    EXPECT_EQ(pieceListText(board.pieceList[c.piece]), c.squares);
  }
}

TEST(MakeMove, CastlingChangesPawnKingHashByTheKingOnly) {
  Board board = playMoves("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 20", {});
  uint64_t before = board.pawnKingHash;
  board = playMoves("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 20", {"e1g1"});
  // 32 and 48 are e1 and g1. The rook's move leaves this hash untouched, so only the king's two
  // keys differ.
  EXPECT_EQ(board.pawnKingHash ^ before,
            ZobristKeys.pieceSquare[WHITE_KING][32] ^ ZobristKeys.pieceSquare[WHITE_KING][48]);
}

TEST(MakeMove, PromotionWithCaptureUpdatesMaterialAndPhase) {
  Board before = playMoves("r3k2r/1P6/8/8/8/8/8/4K3 w kq - 0 20", {});
  Board after = playMoves("r3k2r/1P6/8/8/8/8/8/4K3 w kq - 0 20", {"b7a8q"});
  // White's net gain from pawn to queen is 900, and black loses the captured a8 rook's 500.
  EXPECT_EQ(after.material[WHITE] - before.material[WHITE], 900);
  EXPECT_EQ(before.material[BLACK] - after.material[BLACK], 500);
  EXPECT_EQ(after.phase, PHASE[5]);
}

// Two knights and eight promoted ones fill a piece list exactly.
TEST(MakeMove, PromotionsUpToTenPiecesOfOneKind) {
  // Eight knights come from the FEN and two from promotions; h8g8 is black's reply between them.
  Board board = playMoves("7k/2PP4/8/8/8/8/NNNN4/KNNNN3 w - - 0 1", {"c7c8n", "h8g8", "d7d8n"});
  EXPECT_EQ(board.pieceList[WHITE_KNIGHT].count, 10);
  // The second promoted knight is appended last; 31 is d8 under file * 8 + rank.
  EXPECT_EQ(board.pieceList[WHITE_KNIGHT].square[9], 31);  // d8
  // The depth-2 perft then generates and makes moves with the list full.
  EXPECT_GT(perft(board, 2), 0u);
  EXPECT_EQ(boardInconsistency(board), "");
}

TEST(MakeMove, EnPassantClearsThePawnOfBothHashes) {
  Board board = playMoves("4k3/8/8/8/3p4/8/4P3/4K3 w - - 5 30", {"e2e4", "d4e3"});
  // The pawn capture resets the clock, which was 5.
  EXPECT_EQ(board.halfmoveClock, 0);
  EXPECT_EQ(board.pawns[WHITE], 0u);
  EXPECT_EQ(board.squares[35], EMPTY);
  // Only the black pawn now on e3 (34) and the kings on e1 (32) and e8 (39) remain in this hash;
  // the captured white pawn leaves no key.
  EXPECT_EQ(board.pawnKingHash, ZobristKeys.pieceSquare[BLACK_PAWN][34] ^ ZobristKeys.pieceSquare[WHITE_KING][32] ^
                                    ZobristKeys.pieceSquare[BLACK_KING][39]);
}

TEST(MakeMove, NullMoveChangesSideAndEnPassantKeysOnly) {
  Board board = playMoves(START_FEN, {"e2e4"});
  Board before = board;
  makeNullMove(board);
  // epKey has an entry for NO_SQUARE too, so clearing e3 swaps its key for that one; no piece key
  // changes.
  EXPECT_EQ(board.hash ^ before.hash, ZobristKeys.side ^ ZobristKeys.epKey[34] ^ ZobristKeys.epKey[NO_SQUARE]);
  EXPECT_EQ(board.epSquare, NO_SQUARE);
  EXPECT_EQ(board.ply, before.ply + 1);
  // A null move advances ply but leaves the halfmove clock alone.
  EXPECT_EQ(board.halfmoveClock, before.halfmoveClock);
}

}  // namespace
