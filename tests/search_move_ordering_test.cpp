#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/move_text.h"
#include "board/movegen.h"
#include "search/engine.h"
#include "search/history_table.h"
#include "search/move_ordering.h"
#include "support/move_strings.h"

namespace {

// White: Ka1, Rb3 (hanging to the bishop), Nf3, pawns d3 and e5; black: Kh8,
// Bc4, pawns b7, d5 (just pushed: en passant on d6), g5 (defended by h6), h6.
constexpr const char* RICH_POSITION = "7k/1p6/7p/3pP1p1/2b5/1R1P1N2/8/K7 w - d6 0 1";

Square squareOf(const char* text) {
  Square square = NO_SQUARE;
  EXPECT_TRUE(parseSquareText(text, square)) << text;
  return square;
}

// An engine whose search plies hold the moves of one position.
class MoveOrderingTest : public testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Engine>(); }
  void TearDown() override { historyTable.clear(); }

  SearchPly& ply(int p) { return engine->plies[p]; }

  void setUpPly(int p, const char* fen, bool capturesOnly = false) {
    ASSERT_TRUE(engine->rootBoard->setFen(fen));
    MoveList& list = ply(p).moves;
    list.count = 0;
    if (capturesOnly) generateCaptures(*engine->rootBoard, list);
    else generateMoves(*engine->rootBoard, list);
  }

  // Takes every move with `next` and lists them as "move:score".
  template <typename Next>
  std::string takeAll(SearchPly& ply, Next next) {
    std::string text;
    for (Move move = next(ply); move != NO_MOVE; move = next(ply)) {
      if (!text.empty()) text += ' ';
      text += moveToText(move) + ':' + std::to_string(ply.moveScore);
    }
    return text;
  }

  // The list in its current order as "move:score".
  static std::string listed(const MoveList& list) {
    std::string text;
    for (int i = 0; i < list.count; i++) {
      if (i) text += ' ';
      text += moveToText(list.moves[i]) + ':' + std::to_string(list.scores[i]);
    }
    return text;
  }

  static int32_t scoreOf(const MoveList& list, Move move) {
    for (int i = 0; i < list.count; i++)
      if (list.moves[i] == move) return list.scores[i];
    ADD_FAILURE() << moveToText(move) << " is not in the list";
    return 0;
  }

  // The rich position at ply 2 on the previous principal variation, with a
  // principal-variation move, two hash moves, both killer pairs, killers two
  // plies above and some history.
  void setUpRichNode() {
    setUpPly(2, RICH_POSITION);
    ply(1).onPv = true;
    SearchPly& node = ply(2);
    node.pvMove = moveOf("a1b1");
    node.hashMove1 = moveOf("b3b4");
    node.hashMove2 = moveOf("f3d4");
    node.killer1 = moveOf("f3d2");
    node.killer2 = moveOf("f3e1");
    node.captureKiller2 = moveOf("f3g5");
    ply(0).killer1 = moveOf("f3g1");
    ply(0).killer2 = moveOf("e5e6");
    historyTable.entries[WHITE_ROOK][squareOf("b6")] = 300;
    historyTable.entries[WHITE_KNIGHT][squareOf("h2")] = 260;
    historyTable.maximum = 300;  // 9 bits: entries are shifted right by 1
  }

  std::unique_ptr<Engine> engine;
};

// Phase-2 scores of the rich position (values x 256):
//  d3c4 pawn takes the bishop that attacks the hanging rook: 325 + 500/16 = 356;
//  b3b7 hanging rook takes an undefended pawn: 100 - 45 + 50 + 50 = 155;
//  e5d6 en passant: 100; f3d2 / f3e1 killers: 98 / 97;
//  b3b6 hanging rook +31 and history 300 >> 1; other rook moves +31, but b3b5
//  goes where the bishop attacks and nothing else defends: 31 - 31 = 0;
//  f3g5 knight takes a defended pawn alone: 85 - 19 - 150, capture killer 2
//  +100 = 16; f3g1 / e5e6 killers two plies above: 2 / 1; f3h2 history
//  260 >> 1; f3h4 onto the square g5 attacks: -19.
TEST_F(MoveOrderingTest, MainSearchPickOrder) {
  setUpRichNode();
  scoreTrustedMoves(ply(2));
  EXPECT_EQ(takeAll(ply(2), nextMainSearchMove),
            "a1b1:200000002 b3b4:200000001 f3d4:200000000 d3c4:91136 b3b7:39680 e5d6:25600 f3d2:25088 "
            "f3e1:24832 b3b6:8086 b3b2:7936 b3b1:7936 b3a3:7936 b3c3:7936 f3g5:4096 f3g1:512 e5e6:256 "
            "f3h2:130 b3b5:0 a1a2:0 a1b2:0 d3d4:0 f3h4:-4864");
  // Every move counts once, the trusted ones as scored.
  EXPECT_EQ(ply(2).scoredMoves, 18u);
  EXPECT_EQ(ply(2).unscoredMoves, 4u);
}

TEST_F(MoveOrderingTest, HeuristicScoringWaitsUntilTheTrustedMovesAreTaken) {
  setUpRichNode();
  scoreTrustedMoves(ply(2));
  for (int i = 0; i < 3; i++) nextMainSearchMove(ply(2));
  EXPECT_FALSE(ply(2).moves.heuristicScored);
  EXPECT_EQ(ply(2).scoredMoves + ply(2).unscoredMoves, 0u);
  EXPECT_EQ(moveToText(nextMainSearchMove(ply(2))), "d3c4");
  EXPECT_TRUE(ply(2).moves.heuristicScored);
  EXPECT_EQ(ply(2).scoredMoves + ply(2).unscoredMoves, 22u);
}

// Off the previous principal variation the pv move is an ordinary king move
// and the hash moves lead.
TEST_F(MoveOrderingTest, PvMoveLeadsOnlyOnThePreviousLine) {
  setUpRichNode();
  ply(1).onPv = false;
  scoreTrustedMoves(ply(2));
  EXPECT_EQ(moveToText(nextMainSearchMove(ply(2))), "b3b4");
  EXPECT_EQ(moveToText(nextMainSearchMove(ply(2))), "f3d4");
  EXPECT_EQ(scoreOf(ply(2).moves, moveOf("a1b1")), UNTRUSTED_SCORE);
  EXPECT_EQ(moveToText(nextMainSearchMove(ply(2))), "d3c4");
  EXPECT_EQ(scoreOf(ply(2).moves, moveOf("a1b1")), 0);
}

// Killers match whole move words: the same squares with another promotion
// field are a different move.
TEST_F(MoveOrderingTest, KillersMatchWholeMoveWords) {
  setUpRichNode();
  ply(2).killer1 = moveOf("f3d2") & 0xFFF;
  ply(2).captureKiller2 = moveOf("f3g5") & 0xFFF;
  scoreHeuristicMoves(ply(2));
  EXPECT_EQ(scoreOf(ply(2).moves, moveOf("f3d2")), 0);
  EXPECT_EQ(scoreOf(ply(2).moves, moveOf("f3g5")), -84 * 256);
}

struct CaptureCase {
  const char* what;
  const char* fen;
  const char* move;
  const char* captureKiller1;  // or null
  int32_t expected;
};

TEST_F(MoveOrderingTest, CaptureScores) {
  const CaptureCase cases[] = {
      // 500 - 45, hanging mover +50, undefended victim +50, the knight on e7
      // the victim attacks +305/16; the rook's own threat is left out.
      {"threat relief leaves the mover out", "7k/1r2N3/8/8/8/1R6/8/K7 w - - 0 1", "b3b7", nullptr,
       (455 + 50 + 50 + 19) * 256},
      // 305, undefended victim +50, the bishop on b5 the knight attacks +325/16.
      {"a knight victim's threat", "7k/8/8/1B6/8/2n5/1P6/K7 w - - 0 1", "b2c3", nullptr, (305 + 50 + 20) * 256},
      // 55, undefended victim +50; the pawn attacks the hanging knight on d4
      // (+19), not the hanging bishop on f6 behind it.
      {"a pawn victim threatens only forward", "k3n3/8/5B2/4p3/3N4/8/8/K3R3 w - - 0 1", "e1e5", nullptr,
       (55 + 50 + 19) * 256},
      {"en passant with the first capture killer", RICH_POSITION, "e5d6", "e5d6", (100 + 200) * 256},
      // The queen's value plus pawn takes knight; the rook defends b8.
      {"capture with promotion", "1n5r/P7/8/8/8/8/8/K6k w - - 0 1", "a7b8q", nullptr, (1000 + 305) * 256},
  };
  for (const CaptureCase& c : cases) {
    setUpPly(2, c.fen);
    ply(2).captureKiller1 = c.captureKiller1 ? moveOf(c.captureKiller1) : NO_MOVE;
    scoreHeuristicMoves(ply(2));
    EXPECT_EQ(scoreOf(ply(2).moves, moveOf(c.move)), c.expected) << c.what;
  }
}

struct HistoryCase {
  uint32_t entry;
  uint32_t maximum;
  int32_t contribution;
};

TEST_F(MoveOrderingTest, HistoryIsScaledIntoEightBits) {
  const HistoryCase cases[] = {
      {255, 255, 0},    // 8 bits: shifted by 8, nothing left
      {256, 256, 128},  // 9 bits: shifted by 1
      {255, 256, 127},
      {1000, 1000, 250},  // 10 bits: shifted by 2
  };
  setUpPly(2, "7k/8/8/8/8/5N2/8/K7 w - - 0 1");
  for (const HistoryCase& c : cases) {
    historyTable.clear();
    historyTable.entries[WHITE_KNIGHT][squareOf("g5")] = c.entry;
    historyTable.maximum = c.maximum;
    scoreHeuristicMoves(ply(2));
    EXPECT_EQ(scoreOf(ply(2).moves, moveOf("f3g5")), c.contribution) << c.entry << " of " << c.maximum;
  }
}

TEST_F(MoveOrderingTest, RootScoresAndOrder) {
  setUpPly(0, RICH_POSITION);
  SearchPly& root = ply(0);
  root.pvMove = moveOf("f3d4");
  root.killer1 = moveOf("f3d2");
  root.killer2 = moveOf("f3e1");
  root.hashMove1 = moveOf("b3b4");                         // the root reads no hash move
  historyTable.entries[WHITE_ROOK][squareOf("b6")] = 300;  // nor history
  historyTable.maximum = 300;
  scoreRootMoves(root);
  sortMovesByScore(root.moves);
  // Captures by mvvLva alone (the en-passant victim a pawn), killers 99 / 98,
  // the hanging rook +31 except onto b5 (-31 there), the knight -19 on h4.
  EXPECT_EQ(listed(root.moves),
            "f3d4:10000002 d3c4:325 e5d6:100 f3d2:99 f3e1:98 f3g5:85 b3b7:55 b3b4:31 b3b6:31 b3b2:31 b3b1:31 "
            "b3a3:31 b3c3:31 d3d4:0 f3h2:0 e5e6:0 f3g1:0 b3b5:0 a1a2:0 a1b2:0 a1b1:0 f3h4:-19");
  EXPECT_EQ(root.scoredMoves, 14u);
  EXPECT_EQ(root.unscoredMoves, 8u);
  // After the sort, selection takes the moves in list order.
  EXPECT_EQ(moveToText(nextSelectedMove(root)), "f3d4");
  EXPECT_EQ(moveToText(nextSelectedMove(root)), "d3c4");
}

// Exchange values of the captures: pawn takes the bishop and is retaken
// (325 - 100), the rook takes an undefended pawn, en passant wins nothing
// counted, the knight takes a pawn defended by a pawn (100 - 305).
TEST_F(MoveOrderingTest, QuiescenceScoresByExchangeValue) {
  setUpPly(2, RICH_POSITION, true);
  ply(2).pvMove = moveOf("e5d6");
  scoreQuiescenceMoves(ply(2));
  EXPECT_EQ(takeAll(ply(2), nextSelectedMove), "d3c4:225 b3b7:100 e5d6:0 f3g5:-205");

  setUpPly(2, RICH_POSITION, true);
  ply(1).onPv = true;
  scoreQuiescenceMoves(ply(2));
  EXPECT_EQ(takeAll(ply(2), nextSelectedMove), "e5d6:200000002 d3c4:225 b3b7:100 f3g5:-205");
}

// a7xb8=Q: the pawn is lost to the rook for the knight (305 - 100) plus the
// queen; a7-a8=Q: a safe square, the queen alone.
TEST_F(MoveOrderingTest, QuiescenceAddsThePromotionPiece) {
  setUpPly(2, "1n5r/P7/8/8/8/8/8/K6k w - - 0 1", true);
  scoreQuiescenceMoves(ply(2));
  EXPECT_EQ(takeAll(ply(2), nextSelectedMove), "a7b8q:1205 a7a8q:1000");
}

TEST(MoveSelection, EarliestOfEqualScoresWins) {
  MoveList list;
  list.count = 0;
  list.pick = 0;
  const int32_t scores[] = {5, 7, 7, 3, 7};
  for (int i = 0; i < 5; i++) {
    list.scores[list.count] = scores[i];
    list.add(makeMoveWord(i, i + 8));  // a1b1, a2b2, ... a5b5
  }
  MoveList sorted = list;
  SearchPly ply{};
  ply.moves = list;
  std::string taken;
  for (Move move = nextSelectedMove(ply); move != NO_MOVE; move = nextSelectedMove(ply))
    taken += moveToText(move) + ':' + std::to_string(ply.moveScore) + ' ';
  // a2 first; swapped to the front it sends a1 back to index 1, so a3 (the
  // next 7) follows, then a5, then a1 ahead of a4.
  EXPECT_EQ(taken, "a2b2:7 a3b3:7 a5b5:7 a1b1:5 a4b4:3 ");

  sortMovesByScore(sorted);
  for (int i = 0; i < sorted.count; i++) EXPECT_EQ(sorted.moves[i], ply.moves.moves[i]) << i;
}

TEST(Killers, NewMoveNeedsASecondCutoffToLead) {
  SearchPly ply{};
  Move a = moveOf("e2e4"), b = moveOf("d2d4"), c = moveOf("g1f3");
  rememberKiller(ply, a, false);
  EXPECT_EQ(ply.killer1, NO_MOVE);
  EXPECT_EQ(ply.killer2, a);
  rememberKiller(ply, a, false);  // second cutoff: promoted
  EXPECT_EQ(ply.killer1, a);
  EXPECT_EQ(ply.killer2, NO_MOVE);
  rememberKiller(ply, b, false);  // a new move replaces the second slot only
  rememberKiller(ply, c, false);
  EXPECT_EQ(ply.killer1, a);
  EXPECT_EQ(ply.killer2, c);
  rememberKiller(ply, a, false);  // the first killer stays where it is
  EXPECT_EQ(ply.killer1, a);
  EXPECT_EQ(ply.killer2, c);
  rememberKiller(ply, c, false);  // the second one swaps with it
  EXPECT_EQ(ply.killer1, c);
  EXPECT_EQ(ply.killer2, a);
  // Captures keep their own pair.
  rememberKiller(ply, b, true);
  rememberKiller(ply, b, true);
  EXPECT_EQ(ply.captureKiller1, b);
  EXPECT_EQ(ply.captureKiller2, NO_MOVE);
  EXPECT_EQ(ply.killer1, c);
  EXPECT_EQ(ply.killer2, a);
}

TEST(MvvLva, VictimValueLessFifteenPerAttackerKind) {
  EXPECT_EQ(mvvLva(WHITE_PAWN, BLACK_QUEEN), 1000);
  EXPECT_EQ(mvvLva(BLACK_KNIGHT, WHITE_PAWN), 85);
  EXPECT_EQ(mvvLva(WHITE_QUEEN, BLACK_PAWN), 40);
  EXPECT_EQ(mvvLva(BLACK_KING, WHITE_ROOK), 425);
  EXPECT_EQ(mvvLva(WHITE_BISHOP, BLACK_KING), 30000 - 30);
}

}  // namespace
