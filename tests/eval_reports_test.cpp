#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "board/board.h"
#include "config/params.h"
#include "eval/eval_report.h"
#include "eval/king_danger.h"
#include "eval/position_report.h"
#include "search/engine.h"
#include "support/global_network_scope.h"

namespace {

// White: king e1, knight a4, rook h4; Black: king e8, queen d4. The knight
// and the rook hang to the queen, the queen hangs to the rook.
constexpr const char* HANGING_PIECES = "4k3/8/8/8/N2q3R/8/8/4K3 b - - 0 1";

TEST(KingDangerTest, CountsOpponentAttacksOnTheKingBox) {
  const struct {
    const char* fen;
    int32_t white;
    int32_t black;
  } cases[] = {
      {START_FEN, 0, 0},
      // Corner box a1, a2, b1, b2: the queen hits a1 (counted twice), a2 and b1.
      {"7k/8/8/8/8/8/1q6/K7 w - - 0 1", 4, 0},
      // A pawn attack from the a-file side lights all three flag bits: 3 on g1, twice.
      {"4k3/8/8/8/8/8/5p2/6K1 w - - 0 1", 6, 0},
      // One knight counts 3 (two flag bits and the count) on h1, twice.
      {"k7/8/8/8/8/8/5n2/7K w - - 0 1", 6, 0},
      // The queen hits d1, d2 and f2 next to the white king.
      {HANGING_PIECES, 3, 0},
  };
  Board board;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    ASSERT_TRUE(board.setFen(c.fen));
    EXPECT_EQ(kingDanger(board, WHITE), c.white);
    EXPECT_EQ(kingDanger(board, BLACK), c.black);
  }
}

TEST(PositionReportTest, StartPosition) {
  Board board;
  ASSERT_TRUE(board.setFen(START_FEN));
  EXPECT_EQ(positionReport(board),
            "Opening:\r\n"
            "HC: 18406884816395702227\r\n"
            "Hangscore WHITE: 0\r\n"
            "Hangscore BLACK: 0\r\n"
            "BB Hanging WHITE: 0\r\n"
            "BB Hanging BLACK: 0\r\n"
            "r n b q k b n r \r\n"
            "p p p p p p p p \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            "P P P P P P P P \r\n"
            "R N B Q K B N R \r\n");
}

TEST(PositionReportTest, HangingPieces) {
  Board board;
  ASSERT_TRUE(board.setFen(HANGING_PIECES));
  EXPECT_EQ(positionReport(board),
            "Endgame:\r\n"
            "HC: 5293671540348932965\r\n"
            "Hangscore WHITE: 805\r\n"
            "Hangscore BLACK: 1000\r\n"
            "BB Hanging WHITE: 800000000000008\r\n"
            "BB Hanging BLACK: 8000000\r\n"
            ". . . . k . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            "N . . q . . . R \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . K . . . \r\n");
}

// A piece the opponent attacks counts as hanging only while its own side
// does not defend it, however often it is attacked.
TEST(PositionReportTest, DefendedPiecesDoNotHang) {
  // The queen d4 attacks the knight a4 (defended by the pawn b3) and the rook
  // h4 (undefended); the rook attacks the queen, which the pawn e5 defends.
  Board board;
  ASSERT_TRUE(board.setFen("4k3/8/8/4p3/N2q3R/1P6/8/4K3 b - - 0 1"));
  std::string report = positionReport(board);
  EXPECT_NE(report.find("Hangscore WHITE: 500\r\n"
                        "Hangscore BLACK: 0\r\n"
                        "BB Hanging WHITE: 800000000000000\r\n"
                        "BB Hanging BLACK: 0\r\n"),
            std::string::npos)
      << report;
}

// The "eval" report with the shipped network: it values the hanging-pieces
// position at 906 (queen on d4) - 300 (knight a4) - 500 (rook h4) = 106 for
// Black.
class EvalReportTest : public testing::Test {
 protected:
  void SetUp() override {
    loadGeneratedNetworkGlobally();
    engine = std::make_unique<Engine>();
    board = engine->rootBoard.get();
  }
  void TearDown() override {
    params::material_only = savedMaterialOnly;
    params::eval_material = savedMultiplier;
  }

  std::string reportFor(const char* fen) {
    EXPECT_TRUE(board->setFen(fen));
    std::memset(&engine->accumulators[0], 0x5A, sizeof(Accumulator));  // stale: the report rebuilds it
    testing::internal::CaptureStderr();
    writeEvalReport(*engine);
    return testing::internal::GetCapturedStderr();
  }

  GlobalNetworkScope networkScope;
  bool savedMaterialOnly = params::material_only;
  int32_t savedMultiplier = params::eval_material;
  Board* board = nullptr;
  std::unique_ptr<Engine> engine;
};

TEST_F(EvalReportTest, StartPosition) {
  EXPECT_EQ(reportFor(START_FEN),
            "Material      : 4060, 4060\r\n"
            "KingDanger    : 0, 0\r\n"
            "Eval: 0\r\n");
}

TEST_F(EvalReportTest, EvaluationIsShownFromWhitesView) {
  EXPECT_EQ(reportFor(HANGING_PIECES),
            "Material      : 805, 1000\r\n"
            "KingDanger    : 3, 0\r\n"
            "Eval: -106\r\n");
  EXPECT_EQ(engine->plies[0].fullEvals, 1u);
}

TEST_F(EvalReportTest, MaterialOnlyUsesTheMaterialEvaluation) {
  params::material_only = true;
  params::eval_material = 96;
  // Black is 195 ahead: 195 * 96 >> 6 = 292, shown as -292 for White.
  EXPECT_EQ(reportFor(HANGING_PIECES),
            "Material      : 805, 1000\r\n"
            "KingDanger    : 3, 0\r\n"
            "Eval: -292\r\n");
  EXPECT_EQ(engine->plies[0].evalCalls, 0u);
}

}  // namespace
