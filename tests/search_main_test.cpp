#include <gtest/gtest.h>

#include <string>

#include "board/game_history.h"
#include "board/move_text.h"
#include "config/params.h"
#include "eval/nnue_vector.h"
#include "search/history_table.h"
#include "search/late_move_reduction.h"
#include "search/score.h"
#include "search/search.h"
#include "search/tablebases.h"
#include "search/transposition_table.h"
#include "support/move_strings.h"
#include "support/root_driver.h"
#include "support/search_fixture.h"

namespace {

// Reads back what the table holds for the root position: whether a probe with
// the widest window at depth 0 finds it, the score and the first hash move.
struct StoredResult {
  bool found;
  int score;
  Move move;
};

StoredResult storedForRoot(Engine& engine) {
  SearchPly& scratch = engine.plies[MAX_PLY - 1];
  int alpha = -INFINITE_SCORE, beta = INFINITE_SCORE, score = 0;
  bool decided = transpositionTable.probe(*engine.rootBoard, 0, alpha, beta, scratch, score);
  return {scratch.ttSlot != nullptr, decided ? score : alpha, Move(scratch.hashMove1)};
}

using MainSearchTest = SearchTest;

struct RootScoreCase {
  const char* name;
  const char* fen;
  int depth;
  const char* best;  // empty: any move
  int score;
};

// Scores the root side to move gets for mates found by the search.
const RootScoreCase ROOT_SCORES[] = {
    {"MateInOne", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 2, "a1a8", MATE_SCORE - 1},
    {"MatedInOne", "7k/5K2/8/8/8/8/8/R7 b - - 0 1", 3, "h8h7", -(MATE_SCORE - 2)},
    {"MateInTwo", "6k1/5ppp/8/8/8/8/4rPPP/R2R2K1 w - - 0 1", 4, "", MATE_SCORE - 3},
};

TEST_F(MainSearchTest, MatesScoreByTheirDistanceFromTheRoot) {
  for (const RootScoreCase& c : ROOT_SCORES) {
    SCOPED_TRACE(c.name);
    setPosition(c.fen);
    RootResult result = searchToDepth(*engine, c.depth);
    EXPECT_EQ(result.score, c.score);
    if (c.best[0] != '\0') {
      EXPECT_EQ(moveToText(result.best), c.best);
    }
  }
}

struct NodeScoreCase {
  const char* name;
  const char* fen;
  int score;
  bool terminal;
};

// Positions searched as the child of the root, at ply 1.
const NodeScoreCase NODE_SCORES[] = {
    {"Checkmated", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", -(MATE_SCORE - 1), true},
    {"Stalemated", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, true},
    {"FiftyMoveRule", "7k/8/6K1/8/8/8/8/R7 b - - 100 80", DRAW_SCORE, false},
    // The move that reached the fifty-move limit mated: the mate stands.
    {"MateOnTheFiftiethMove", "7k/6Q1/6K1/8/8/8/8/8 b - - 100 80", -(MATE_SCORE - 1), true},
};

TEST_F(MainSearchTest, MatesStalematesAndFiftyMoveDrawsBelowTheRoot) {
  for (const NodeScoreCase& c : NODE_SCORES) {
    SCOPED_TRACE(c.name);
    setPosition(c.fen);
    EXPECT_EQ(searchBelowRoot(*engine, -INFINITE_SCORE, INFINITE_SCORE, 3), c.score);
    EXPECT_EQ(bool(engine->plies[1].terminal), c.terminal);
  }
}

TEST_F(MainSearchTest, APositionRepeatedFromTheGameIsADrawBelowTheRoot) {
  setPosition(START_FEN);
  // The knights go out and back twice: the position after the sixth move
  // already stood after the second.
  ASSERT_EQ(applyMoveList(*engine->history, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6"), 6);
  EXPECT_EQ(searchBelowRoot(*engine, -INFINITE_SCORE, INFINITE_SCORE, 4), DRAW_SCORE);
  EXPECT_EQ(engine->plies[1].nodes, 0u);
}

TEST_F(MainSearchTest, AtDepthZeroInCheckTheFullSearchRunsWithTheCheckExtension) {
  setPosition("4k3/8/8/8/8/8/3q4/4K3 w - - 0 1");
  searchBelowRoot(*engine, -INFINITE_SCORE, INFINITE_SCORE, 0);
  const SearchPly& node = engine->plies[1];
  EXPECT_EQ(node.checkExtensions, 1u);
  EXPECT_EQ(node.extension, params::ext_check);
  EXPECT_GT(node.nodes, 0u);
  EXPECT_EQ(node.qNodes, 0u);
}

TEST_F(MainSearchTest, AMateThreatFoundByTheNullMoveExtendsByHalf) {
  // After a pass Black mates with Re1: the null-move search sees it. The
  // window lies near the material balance (+305), as it does in a real
  // search; far below it the reply would be pruned statically.
  params::material_only = true;
  setPosition("4r1k1/5ppp/8/8/3R4/2N5/5PPP/6K1 w - - 0 1");
  searchBelowRoot(*engine, 0, 100, 4);
  const SearchPly& node = engine->plies[1];
  EXPECT_EQ(node.flags & MATE_THREAT_FLAG, MATE_THREAT_FLAG);
  EXPECT_EQ(node.extension, params::ext_threat / 2);
}

struct SingleReplyCase {
  const char* name;
  const char* fen;
  int extension;
};

// At ply 1 only the first half of the single-reply extension applies; the
// node total never passes ext_per_ply.
const SingleReplyCase SINGLE_REPLIES[] = {
    {"QuietSingleMove", "8/8/8/8/7p/p7/P1k4P/K7 w - - 0 1", 32},
    {"SingleEvasionCapped", "r7/8/8/8/8/5B2/2k5/K7 w - - 0 1", 64},
};

TEST_F(MainSearchTest, ASingleReplyIsExtendedWithinTheCap) {
  for (const SingleReplyCase& c : SINGLE_REPLIES) {
    SCOPED_TRACE(c.name);
    setPosition(c.fen);
    searchBelowRoot(*engine, -INFINITE_SCORE, INFINITE_SCORE, 2);
    EXPECT_EQ(engine->plies[1].extension, c.extension);
  }
}

TEST_F(MainSearchTest, ACutoffStoresTheMoveThatLastRaisedAlphaNotTheCutoffMove) {
  params::material_only = true;
  // Bxb5 wins a pawn and is searched first; Rd8 mates.
  const char* fen = "6k1/5ppp/8/1p6/8/8/5PPP/3R1BK1 w - - 0 1";

  setPosition(fen);
  EXPECT_GE(searchBelowRoot(*engine, 749, 750, 2), 750);
  EXPECT_EQ(engine->plies[1].nodeType, BOUND_LOWER);
  EXPECT_EQ(moveToText(engine->plies[1].currentMove), "f1b5");
  StoredResult firstMoveCutoff = storedForRoot(*engine);
  EXPECT_TRUE(firstMoveCutoff.found);
  EXPECT_EQ(firstMoveCutoff.move, NO_MOVE);

  transpositionTable.clear();
  setPosition(fen);
  EXPECT_EQ(searchBelowRoot(*engine, -INFINITE_SCORE, 1000, 2), MATE_SCORE - 2);
  const SearchPly& node = engine->plies[1];
  EXPECT_EQ(moveToText(node.currentMove), "d1d8");
  ASSERT_GT(node.pvLength, 0);
  StoredResult laterCutoff = storedForRoot(*engine);
  EXPECT_EQ(laterCutoff.move, node.pv[0]);
  EXPECT_NE(laterCutoff.move, moveOf("d1d8"));
}

TEST_F(MainSearchTest, AStopRequestAbortsWithoutStoring) {
  setPosition(START_FEN);
  engine->stopFlag = true;
  EXPECT_EQ(searchBelowRoot(*engine, -INFINITE_SCORE, INFINITE_SCORE, 5), ABORT_SCORE);
  EXPECT_FALSE(storedForRoot(*engine).found);
  engine->stopFlag = false;
}

// White mates with Qc8: the table's win one point below the mate in one, the
// search's own mate without tables.
TEST_F(MainSearchTest, ATablebaseHitAtTheFirstPlyEndsTheNode) {
  if (initTablebases("/usr/share/gaviotatb/gtb4") < 3) GTEST_SKIP() << "no 3-piece tablebases";
  setTablebaseCache(1);
  setPosition("k7/8/1K6/8/8/8/8/2Q5 w - - 0 1");
  engine->useTablebases = true;
  EXPECT_EQ(searchBelowRoot(*engine, -INFINITE_SCORE, INFINITE_SCORE, 3), MATE_SCORE - 3);
  const SearchPly& node = engine->plies[1];
  EXPECT_EQ(node.tbHits, 1u);
  EXPECT_EQ(node.nodeType, BOUND_TABLEBASE);
  EXPECT_TRUE(node.terminal);
  EXPECT_EQ(node.nodes, 0u);
  EXPECT_EQ(storedForRoot(*engine).score, MATE_SCORE - 3 - (MAX_PLY - 1 - 1));

  transpositionTable.clear();
  engine->useTablebases = false;
  EXPECT_EQ(searchBelowRoot(*engine, -INFINITE_SCORE, INFINITE_SCORE, 3), MATE_SCORE - 2);
  closeTablebases();
}

struct ReductionCase {
  int depth;
  int movesSearched;
  int reduction;
};

// With "ms_prune_first" 2: the first two moves are never reduced above one
// ply of depth, the first three at one ply or less.
const ReductionCase FIRST_MOVES[] = {
    {2 * ONE_PLY, 1, 0}, {2 * ONE_PLY, 2, 96}, {ONE_PLY, 2, 0}, {ONE_PLY, 3, 96}, {0, 3, 96},
};

TEST_F(MainSearchTest, TheFirstMovesOfANodeAreNeverReduced) {
  setPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  SearchPly& node = engine->plies[1];
  node.nodeType = BOUND_UPPER;
  engine->plies[0].onPv = false;
  node.currentMove = moveOf("a1a2");
  node.movedPiece = WHITE_ROOK;
  node.capturedPiece = EMPTY;
  for (const ReductionCase& c : FIRST_MOVES) {
    node.depth = c.depth;
    node.movesSearched = c.movesSearched;
    EXPECT_EQ(lateMoveReduction(node), c.reduction) << c.depth << " " << c.movesSearched;
  }
}

struct ReductionRuleCase {
  const char* name;
  const char* fen;
  const char* move;
  int reduction;
};

// Late moves of a node that has not raised alpha, by the kind of move.
const ReductionRuleCase REDUCTION_RULES[] = {
    {"QuietMove", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a2", 96},
    {"RookChecksOnAFreeFile", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", 0},
    {"KnightCheck", "4k3/8/8/8/2N5/8/8/4K3 w - - 0 1", "c4d6", 0},
    {"PawnCheck", "8/4k3/8/3P4/8/8/8/4K3 w - - 0 1", "d5d6", 0},
    {"PawnToTheSeventh", "4k3/8/P7/8/8/8/8/4K3 w - - 0 1", "a6a7", 0},
    {"Promotion", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8n", 0},
    {"LosingCapture", "4k3/8/1p6/2p5/8/8/8/2R1K3 w - - 0 1", "c1c5", 96},
    {"WinningCapture", "4k3/8/8/2p5/8/8/8/2R1K3 w - - 0 1", "c1c5", 0},
};

TEST_F(MainSearchTest, LateMovesAreReducedByKind) {
  for (const ReductionRuleCase& c : REDUCTION_RULES) {
    SCOPED_TRACE(c.name);
    setPosition(c.fen);
    SearchPly& node = engine->plies[1];
    node.nodeType = BOUND_UPPER;
    engine->plies[0].onPv = false;
    node.depth = 4 * ONE_PLY;
    node.movesSearched = 5;
    node.captureKiller1 = node.captureKiller2 = NO_MOVE;
    Move move = moveOf(c.move);
    node.currentMove = move;
    node.movedPiece = engine->rootBoard->squares[moveFrom(move)];
    node.capturedPiece = engine->rootBoard->squares[moveTo(move)];
    EXPECT_EQ(lateMoveReduction(node), c.reduction);
  }
}

// Searches give the same move, score and node count on both inference paths.
TEST_F(MainSearchTest, ResultsDoNotDependOnTheInferencePath) {
  if (!vectorPathSupported()) GTEST_SKIP() << "no AVX2 on this processor";
  const char* positions[] = {
      START_FEN,
      "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
      "1rr3k1/3q1pbp/3pb3/pp1Np3/8/2P2B2/PP1Q1PPP/3R1RK1 w - - 0 23",
  };
  for (const char* fen : positions) {
    SCOPED_TRACE(fen);
    RootResult results[2];
    for (bool vector : {false, true}) {
      nnueNetwork.useAvx2 = vector;
      transpositionTable.clear();
      historyTable.clear();
      setPosition(fen);
      results[vector] = searchToDepth(*engine, 6);
    }
    EXPECT_EQ(results[0].best, results[1].best);
    EXPECT_EQ(results[0].score, results[1].score);
    EXPECT_EQ(results[0].nodes, results[1].nodes);
  }
}

}  // namespace
