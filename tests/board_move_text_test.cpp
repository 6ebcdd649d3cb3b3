#include <gtest/gtest.h>

#include "board/move_text.h"

namespace {

TEST(MoveText, CoordinateText) {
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
    Move move = -1;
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

const char* const KNIGHTS_FEN = "4k3/8/8/8/8/8/8/RN1NK2R w K - 0 1";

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
    if (accepted && c.move) {
      EXPECT_EQ(moveToText(move), c.move) << c.fen << " " << c.text;
    }
  }
}

}  // namespace
