/*
 * Checks the perft move counter against the public positions, which are flattened into one row per
 * depth and split at a leaf-count limit into a quick test and a long test. Every count must leave
 * the board's FEN and hash as they were before the count. Two more tests capture standard error
 * and check how perftCheck reports a matching count and a wrong one. The last test checks that
 * depths outside 1 to 14 count nothing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "board/perft.h"
#include "support/perft_positions.h"

namespace {

// One position at one depth, with the leaf count expected there.
struct PerftRow {
  std::string fen;
  int depth;
  uint64_t leaves;
};

// The public perft positions, one row per depth.
std::vector<PerftRow> readPerftTable() {
  std::vector<PerftRow> rows;
  for (const PerftPosition& position : standardPerftPositions()) {
    // The depth is the index plus one, so leaves[0] is the count at depth 1.
    for (size_t i = 0; i < position.leaves.size(); i++) rows.push_back({position.fen, int(i + 1), position.leaves[i]});
  }
  return rows;
}

// Counts up to this size run in every build; the larger ones are the Long set.
constexpr uint64_t QUICK_LEAF_LIMIT = 5000000;

void expectPerftRows(bool longRows) {
  std::vector<PerftRow> rows = readPerftTable();
  // The table must flatten to exactly 37 rows, so a change to the position list fails here before
  // any count runs.
  ASSERT_EQ(rows.size(), 37u);
  Board board;
  for (const PerftRow& row : rows) {
    // Each row belongs to exactly one of the two tests: a count of exactly 5000000 is in the quick
    // test, and 5000001 is in the long one.
    if ((row.leaves > QUICK_LEAF_LIMIT) != longRows) continue;
    ASSERT_TRUE(board.setFen(row.fen)) << row.fen;
    // These snapshots make perft undo every move it makes; a missed undo shows up as a changed FEN
    // or hash.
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
    // The time taken sits between this head and the " ms" tail, so only the prefix and suffix are
    // compared.
    head << check.fen << "\r\nperft(" << check.depth << ") = " << check.expected << " in ";
    EXPECT_TRUE(output.starts_with(head.str())) << output;
    EXPECT_TRUE(output.ends_with(" ms OK\r\n")) << output;
  }
}

TEST(Perft, WrongExpectationPrintsError) {
  Board board;
  testing::internal::CaptureStderr();
  // The start position has 400 leaves at depth 2, so expecting 401 fails, and the report prints
  // the real count followed by ERROR.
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
  // Depth 1 still gives the 20 opening moves, so only the depth is refused.
  EXPECT_EQ(perft(board, 1), 20u);
}

}  // namespace
