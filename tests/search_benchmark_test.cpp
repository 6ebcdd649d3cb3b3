#include <gtest/gtest.h>

#include <string>

#include "board/move_text.h"
#include "board/perft.h"
#include "book/book_moves.h"
#include "eval/nnue_vector.h"
#include "search/transposition_table.h"
#include "support/book_file_builder.h"
#include "support/masked_text.h"
#include "support/root_driver.h"
#include "support/search_fixture.h"
#include "support/temp_files.h"
#include "tools/benchmark.h"
#include "tools/benchmark_positions.h"
#include "tools/profile_run.h"

namespace {

// Shallower than the real benchmark, so that the sanitizer build runs it too.
constexpr int TEST_DEPTH = 5;

class BenchmarkTest : public SearchTest {
 protected:
  // The node count of the benchmark searches; their output is dropped.
  uint64_t signature() {
    testing::internal::CaptureStderr();
    uint64_t nodes = searchBenchmarkPositions(*engine, TEST_DEPTH);
    testing::internal::GetCapturedStderr();
    return nodes;
  }
};

TEST_F(BenchmarkTest, RunPrintsThePerftChecksThePositionsAndTheTotalsAndRestoresTheEngine) {
  useController(protocol.fixedController);
  engine->maxDepth = 17;
  engine->stopFlag = true;  // left set by an earlier stop
  testing::internal::CaptureStderr();
  BenchmarkResult result = runBenchmark(protocol, TEST_DEPTH);
  std::string err = testing::internal::GetCapturedStderr();

  std::string expected;
  for (const PerftCase& check : BUILT_IN_PERFT_CHECKS) {
    expected += std::string(check.fen) + "\r\nperft(" + std::to_string(check.depth) +
                ") = " + std::to_string(check.expected) + " in @ ms OK\r\n";
  }
  // Each position as the board writes it back, with its final space.
  for (const char* fen : BENCHMARK_POSITIONS) expected += std::string(fen) + " \r\n";
  expected += "time: \t @ ms\r\nnodes: \t " + std::to_string(result.nodes) + "\r\nnps: \t @\r\n";
  EXPECT_TRUE(matchesMasked(expected, err));
  EXPECT_TRUE(result.perftPassed);

  EXPECT_EQ(engine->timeController, &protocol.fixedController);
  EXPECT_EQ(engine->maxDepth, 17);
  Board last;
  ASSERT_TRUE(last.setFen(BENCHMARK_POSITIONS[12]));
  EXPECT_EQ(engine->rootBoard->hash, last.hash);
  useController(protocol.unlimitedController);
  EXPECT_EQ(result.nodes, signature());
}

TEST_F(BenchmarkTest, NodeCountIgnoresEarlierSearchesStopsTheTableSizeAndTheBooks) {
  uint64_t fresh = signature();
  EXPECT_EQ(signature(), fresh);

  // An earlier search filled the tables and left a history, a stop is still
  // set, "Hash" gave the table another size, and both books would play a
  // move in the first benchmark position.
  setPosition(START_FEN);
  searchToDepth(*engine, 4);
  engine->history->recordMove(engine->plies[0].pv[0], true);
  int previousBits = transpositionTable.bits();
  ASSERT_TRUE(transpositionTable.resize(16));
  TempDirectory directory;
  Board first;
  ASSERT_TRUE(first.setFen(BENCHMARK_POSITIONS[0]));
  std::string book = BookFileBuilder(64).add(keyAfter(first, "d5e7"), 290, 10).bytes();
  engine->books->main.load(directory.write("main.book", book));
  engine->books->learn.load(directory.write("learn.book", book));
  setPosition(BENCHMARK_POSITIONS[0]);
  ASSERT_EQ(moveToText(chooseBookMove(*engine).move), "d5e7");
  engine->stopFlag = true;

  EXPECT_EQ(signature(), fresh);
  EXPECT_EQ(transpositionTable.bits(), 16);
  ASSERT_TRUE(transpositionTable.resize(previousBits));
}

TEST_F(BenchmarkTest, NodeCountIsTheSameForBothInferencePaths) {
  if (!vectorPathSupported()) GTEST_SKIP() << "no vector path on this processor";
  nnueNetwork.useAvx2 = false;
  uint64_t portable = signature();
  nnueNetwork.useAvx2 = true;
  EXPECT_EQ(signature(), portable);
}

TEST_F(BenchmarkTest, ProfileRunSwitchesTablebasesOffAndSucceedsAfterThePerftChecks) {
  engine->useTablebases = true;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = runProfile(protocol, TEST_DEPTH);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(engine->useTablebases);
  EXPECT_EQ(err.find("ERROR"), std::string::npos);
  EXPECT_NE(err.find("\r\nnodes: \t "), std::string::npos);
  // The search lock is free again.
  EXPECT_TRUE(engine->searchLock.try_lock());
  engine->searchLock.unlock();
}

}  // namespace
