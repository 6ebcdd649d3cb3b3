/*
 * Checks that incremental accumulator updates from applyMoveToAccumulator match a full refresh
 * after every move. It uses scripted sequences covering captures, castling, en passant and
 * promotions, plus random games from several starts. Each test runs once on the scalar path and
 * once on the AVX2 path. All tests share one network built from random contents once per suite.
 * playAndCompare updates into a fresh child slot and in place from the same parent before making
 * the move, then compares both results against a rebuild.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "eval/accumulator_move.h"
#include "eval/nnue_vector.h"
#include "support/move_strings.h"
#include "support/network_file_builder.h"
#include "support/same_accumulator.h"

namespace {

// Both sides can castle on either wing.
constexpr const char* CASTLING_FEN = "r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq - 0 1";
// Each side has a pawn that can either push or capture onto its promotion rank.
constexpr const char* PROMOTION_FEN = "r3n3/1P4k1/8/8/8/8/6p1/4K2R w K - 0 1";

// The piece a legal move takes and the square it stands on: the destination,
// or beside it for an en-passant capture.
void capturedPieceOf(const Board& board, Move move, int& captured, Square& captureSquare) {
  Square from = moveFrom(move);
  Square to = moveTo(move);
  int piece = board.squares[from];
  captureSquare = to;
  captured = board.squares[to];
  // A pawn that changes file onto an empty square can only be capturing en passant. The taken pawn
  // then stands on the target's file at the mover's rank: for e5d6 it is on d5.
  bool pawnMovesSideways = piece / 2 == WHITE_PAWN / 2 && fileOf(from) != fileOf(to);
  if (pawnMovesSideways && captured == EMPTY) {
    captureSquare = makeSquare(fileOf(to), rankOf(from));
    captured = board.squares[captureSquare];
  }
}

// Runs each check once on the scalar path and, when the processor allows,
// once on the vector path. Feature weights span the whole 16-bit range so
// that the sums wrap.
class AccumulatorTest : public testing::TestWithParam<bool> {
 protected:
  // Built once per suite and released into the raw pointer, which TearDownTestSuite deletes.
  static void SetUpTestSuite() { network = networkFrom(randomNetworkContents(11, 32767, 512)).release(); }
  static void TearDownTestSuite() {
    delete network;
    network = nullptr;
  }

  void SetUp() override {
    // The AVX2 run is skipped rather than run on a processor without it.
    if (GetParam() && !vectorPathSupported()) GTEST_SKIP() << "no AVX2 on this processor";
    // The network is shared, so each test sets the path for its own parameter.
    network->useAvx2 = GetParam();
    initBoardTables();
  }

  // Plays the move on the board and the accumulator, then checks the
  // accumulator against one rebuilt from the new board, and the in-place step
  // against the two-slot one.
  static void playAndCompare(Board& board, Accumulator& accumulator, Move move) {
    ASSERT_TRUE(isLegalMove(board, move)) << board.toFen() << " " << moveToText(move);
    int piece = board.squares[moveFrom(move)];
    int captured;
    Square captureSquare;
    capturedPieceOf(board, move, captured, captureSquare);
    Accumulator child;
    // The two-slot update must come first: the in-place update overwrites the parent it reads
    // from.
    applyMoveToAccumulator(*network, accumulator, child, move, piece, captured, captureSquare);
    applyMoveToAccumulator(*network, accumulator, accumulator, move, piece, captured, captureSquare);
    // The piece and the capture were read before the move changes the board.
    makeMove(board, piece, move);
    Accumulator rebuilt;
    network->refresh(board, rebuilt);
    EXPECT_TRUE(sameAccumulator(child, rebuilt)) << "after " << moveToText(move) << " to " << board.toFen();
    EXPECT_TRUE(sameAccumulator(accumulator, rebuilt)) << "in place, after " << moveToText(move);
  }

  static NnueNetwork* network;
};

NnueNetwork* AccumulatorTest::network = nullptr;

struct MoveSequence {
  const char* name;
  const char* fen;
  std::vector<std::string> moves;
};

const MoveSequence SEQUENCES[] = {
    {"captures", START_FEN, {"e2e4", "d7d5", "e4d5", "d8d5", "b1c3", "d5a2", "a1a2", "c8g4", "f2f3", "g4f3", "g1f3"}},
    {"castling king side", START_FEN, {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1", "g8f6", "d2d3", "e8g8"}},
    {"both king side", CASTLING_FEN, {"e1g1", "e8g8"}},
    {"both queen side", CASTLING_FEN, {"e1c1", "e8c8"}},
    {"white king side, black queen side", CASTLING_FEN, {"e1g1", "e8c8"}},
    {"white queen side, black king side", CASTLING_FEN, {"e1c1", "e8g8"}},
    {"white en passant", START_FEN, {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6", "c7d6"}},
    {"black en passant", START_FEN, {"a2a3", "e7e5", "a3a4", "e5e4", "d2d4", "e4d3", "c2d3"}},
    {"promotions with capture", PROMOTION_FEN, {"b7a8q", "g2h1q", "e1e2", "h1h2", "e2e3", "e8d6"}},
    {"under-promotions", PROMOTION_FEN, {"b7b8n", "g2g1r", "e1e2", "g1g2", "e2d3", "g2h2"}},
    {"bishop promotions", PROMOTION_FEN, {"b7b8b", "g2h1b", "b8e5", "g7h7"}},
    {"knight promotion taking a knight", "4n3/3P3k/8/8/8/8/8/4K3 w - - 0 1", {"d7e8n", "h7g6", "e8f6"}},
};

TEST_P(AccumulatorTest, UpdatesAlongMovesEqualARebuild) {
  for (const MoveSequence& sequence : SEQUENCES) {
    SCOPED_TRACE(sequence.name);
    Board board;
    ASSERT_TRUE(board.setFen(sequence.fen));
    Accumulator accumulator;
    network->refresh(board, accumulator);
    for (const std::string& text : sequence.moves) {
      Move move = moveOf(text);
      playAndCompare(board, accumulator, move);
    }
  }
}

TEST_P(AccumulatorTest, UpdatesAlongRandomGamesEqualARebuild) {
  std::mt19937 generator(5);
  const char* starts[] = {START_FEN, CASTLING_FEN,
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"};
  for (const char* fen : starts) {
    for (int game = 0; game < 5; ++game) {
      Board board;
      ASSERT_TRUE(board.setFen(fen));
      Accumulator accumulator;
      network->refresh(board, accumulator);
      for (int ply = 0; ply < 120; ++ply) {
        MoveList list;
        // The list is emptied before generation fills it.
        list.count = 0;
        generateMoves(board, list);
        // An empty list ends this game early.
        if (list.count == 0) break;
        Move move = list.moves[std::uniform_int_distribution<int>(0, list.count - 1)(generator)];
        playAndCompare(board, accumulator, move);
        // Stops at the first failure, since an ASSERT inside playAndCompare only leaves that
        // helper and the games would otherwise go on.
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

// The parameter selects the vector path, and tests are named Scalar and Avx2 after it.
INSTANTIATE_TEST_SUITE_P(Paths, AccumulatorTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Avx2" : "Scalar"; });

}  // namespace
