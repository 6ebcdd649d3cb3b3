#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "board/game_history.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "support/board_consistency.h"
#include "support/piece_list_order.h"

namespace {

// Equal in every field a take-back must restore, piece-list order included.
bool samePosition(const Board& a, const Board& b) {
  return a.hash == b.hash && a.pawnKingHash == b.pawnKingHash && a.ply == b.ply && a.halfmoveClock == b.halfmoveClock &&
         a.epSquare == b.epSquare && std::memcmp(a.castleRights, b.castleRights, sizeof a.castleRights) == 0 &&
         std::memcmp(a.squares, b.squares, sizeof a.squares) == 0 &&
         std::memcmp(a.pieceList, b.pieceList, sizeof a.pieceList) == 0 &&
         std::memcmp(a.attacks.word, b.attacks.word, sizeof a.attacks.word) == 0;
}

const char* const START_POSITIONS[] = {
    START_FEN,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
};

// Random games played through the GameHistory with null moves and take-backs
// mixed in: after every step every redundant form of the Board agrees, every
// piece list is in the order its rules give, the hash equals the hash of the
// position read back from its FEN, and a take-back restores exactly the saved
// position.
TEST(RandomGames, EveryFormStaysConsistent) {
  std::mt19937 random(20261212);
  Board board;
  auto history = std::make_unique<GameHistory>(&board);
  for (int game = 0; game < 200; game++) {
    const char* fen = START_POSITIONS[game % std::size(START_POSITIONS)];
    history->clear();
    ASSERT_TRUE(board.setFen(fen));
    for (int ply = 0; ply < 150; ply++) {
      MoveList list;
      list.count = 0;
      generateMoves(board, list);
      if (list.count == 0) break;
      Move move = list.moves[random() % list.count];
      Board saved = board;
      history->saveBoard();
      if (!board.inCheck() && random() % 8 == 0) {
        history->pushNullMove();
        ASSERT_EQ(board.ply, saved.ply + 1);
        history->takeBack();
        ASSERT_EQ(board.hash, saved.hash);
      }
      history->pushMove(move);
      ASSERT_EQ(boardInconsistency(board), "") << fen << " after " << moveToText(move);
      ASSERT_EQ(pieceListOrderProblem(saved, board), "") << saved.toFen() << " after " << moveToText(move);
      Board reread;
      ASSERT_TRUE(reread.setFen(board.toFen())) << board.toFen();
      ASSERT_EQ(reread.hash, board.hash) << board.toFen();
      if (random() % 4 == 0) {
        history->takeBack();
        ASSERT_TRUE(samePosition(board, saved)) << board.toFen();
        ASSERT_EQ(boardInconsistency(board), "");
        history->saveBoard();
        history->pushMove(move);
        ASSERT_EQ(pieceListOrderProblem(saved, board), "") << saved.toFen() << " after " << moveToText(move);
      }
    }
  }
}

}  // namespace
