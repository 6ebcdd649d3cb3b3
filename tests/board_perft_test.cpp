#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/perft.h"

namespace {

struct PerftRow {
  std::string fen;
  int depth;
  uint64_t leaves;
};

// The public perft positions (FEN ;D1 n ;D2 n ...), one row per depth.
std::vector<PerftRow> readPerftTable() {
  std::ifstream file(ORVANE_SOURCE_DIR "/tests/data/perft-standard.epd");
  std::vector<PerftRow> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::string fen = line.substr(0, line.find(" ;"));
    std::istringstream fields(line.substr(fen.size()));
    std::string depthField;
    uint64_t leaves;
    while (fields >> depthField >> leaves) rows.push_back({fen, std::stoi(depthField.substr(2)), leaves});
  }
  return rows;
}

// Counts up to this size run in every build; the larger ones are the Long set.
constexpr uint64_t QUICK_LEAF_LIMIT = 5000000;

void expectPerftRows(bool longRows) {
  std::vector<PerftRow> rows = readPerftTable();
  ASSERT_EQ(rows.size(), 37u);
  Board board;
  for (const PerftRow& row : rows) {
    if ((row.leaves > QUICK_LEAF_LIMIT) != longRows) continue;
    ASSERT_TRUE(board.setFen(row.fen)) << row.fen;
    std::string before = board.toFen();
    uint64_t hash = board.hash;
    EXPECT_EQ(perft(board, row.depth), row.leaves) << row.fen << " depth " << row.depth;
    EXPECT_EQ(board.toFen(), before);
    EXPECT_EQ(board.hash, hash);
  }
}

TEST(Perft, PublicPositionsUpToFiveMillionLeaves) { expectPerftRows(false); }

TEST(Perft, LongPublicPositionsAboveFiveMillionLeaves) { expectPerftRows(true); }

TEST(Perft, BuiltInChecksPrintOk) {
  Board board;
  for (const PerftCase& check : BUILT_IN_PERFT_CHECKS) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(perftCheck(board, check.fen, check.depth, check.expected));
    std::string output = testing::internal::GetCapturedStderr();
    std::ostringstream head;
    head << check.fen << "\r\nperft(" << check.depth << ") = " << check.expected << " in ";
    EXPECT_TRUE(output.starts_with(head.str())) << output;
    EXPECT_TRUE(output.ends_with(" ms OK\r\n")) << output;
  }
}

TEST(Perft, WrongExpectationPrintsError) {
  Board board;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(perftCheck(board, START_FEN, 2, 401));
  std::string output = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(output.starts_with(std::string(START_FEN) + "\r\nperft(2) = 400 in ")) << output;
  EXPECT_TRUE(output.ends_with(" ms ERROR\r\n")) << output;
}

TEST(Perft, DepthOutsideOneToFourteenIsRefused) {
  Board board;
  board.setFen(START_FEN);
  EXPECT_EQ(perft(board, 0), 0u);
  EXPECT_EQ(perft(board, -3), 0u);
  EXPECT_EQ(perft(board, 15), 0u);
  EXPECT_EQ(perft(board, 1), 20u);
}

}  // namespace
