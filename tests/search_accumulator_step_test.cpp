/*
 * Checks that the incremental accumulator step matches a full refresh across castling, en passant
 * and promotion sequences. SetUp loads a random network into the global network with the portable
 * path and gets a fresh Engine. Each ply record is filled the way the search would fill it, the
 * step runs, and then the move is made on the board.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/make_move.h"
#include "search/accumulator_step.h"
#include "search/engine.h"
#include "support/global_network_scope.h"
#include "support/move_strings.h"
#include "support/network_file_builder.h"
#include "support/same_accumulator.h"

namespace {

// Plays move sequences through the search's ply records: after each move,
// slot p + 1 must equal a slot rebuilt from the new position, and slot p must
// be left alone.
class AccumulatorStepTest : public testing::Test {
 protected:
  void SetUp() override {
    // The weights are random, so the check rests on the step agreeing with a refresh, not on any
    // trained values.
    nnueNetwork = *networkFrom(randomNetworkContents(5, 2000, 64));
    // Pinning the portable path keeps the result the same on every processor.
    nnueNetwork.useAvx2 = false;
    engine = std::make_unique<Engine>();
    board = engine->rootBoard.get();
  }

  void playThroughPlies(const char* fen, const std::vector<std::string>& moves) {
    ASSERT_TRUE(board->setFen(fen));
    // Only slot 0 comes from a full refresh; each later slot is produced by the step alone.
    nnueNetwork.refresh(*board, engine->accumulators[0]);
    for (size_t p = 0; p < moves.size(); ++p) {
      SCOPED_TRACE(moves[p]);
      Move move = moveOf(moves[p]);
      SearchPly& ply = engine->plies[p];
      ply.currentMove = move;
      ply.movedPiece = board->squares[moveFrom(move)];
      Square captureSquare = moveTo(move);
      // An empty destination that equals the en passant square, reached by a pawn of either side
      // (both halve to the same value), is an en passant capture. The taken pawn stands on the
      // destination file and the origin rank, so d4e3 takes the pawn on e4.
      if (board->squares[captureSquare] == EMPTY && captureSquare == board->epSquare &&
          ply.movedPiece / 2 == WHITE_PAWN / 2) {
        captureSquare = makeSquare(fileOf(moveTo(move)), rankOf(moveFrom(move)));
      }
      ply.capturedPiece = board->squares[captureSquare];
      // A copy of the parent slot, used to prove that the step writes only slot p + 1.
      Accumulator parent = engine->accumulators[p];

      // The step runs before makeMove, while the board still holds the position the ply fields
      // were read from.
      updateAccumulatorAfterMove(ply, captureSquare);
      makeMove(*board, ply.movedPiece, move);

      Accumulator rebuilt;
      nnueNetwork.refresh(*board, rebuilt);
      EXPECT_TRUE(sameAccumulator(engine->accumulators[p + 1], rebuilt));
      EXPECT_TRUE(sameAccumulator(engine->accumulators[p], parent));
    }
  }

  GlobalNetworkScope networkScope;
  Board* board = nullptr;
  std::unique_ptr<Engine> engine;
};

TEST_F(AccumulatorStepTest, CastlingMovesTheRookToo) {
  playThroughPlies("r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq - 0 1",
                   {"e1g1", "e8c8", "f1e1", "d7g4"});
  playThroughPlies("r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq - 0 1", {"e1c1", "e8g8"});
}

TEST_F(AccumulatorStepTest, CapturesEnPassantAndPromotions) {
  playThroughPlies("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", {"e2e4", "d4e3", "e1f2", "e3e2"});
  playThroughPlies("r3n3/1P4k1/8/8/8/8/6p1/4K2R w K - 0 1", {"b7a8q", "g2h1n", "a8e8", "g7f6"});
}

}  // namespace
