/*
 * Tests the test-suite solver end to end: reading EPD and tag-form suite lines into SuiteTest
 * records, reading expected moves against a board, the listeners that judge each reported line and
 * stop the search, the summary table, and whole runs of solveTestSuite over temporary files. The
 * listener tests put a fixed-time controller on a fake clock, and report() sets the engine's
 * depth, time, per-ply node counts and a principal variation before calling newPV, so each test
 * steps through iterations by hand. The solver tests capture standard output and error, compare
 * output with masked patterns where timings and counts vary, and check that the engine's
 * controller, fixed time, depth limit and listener count are as they were before the run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/move_text.h"
#include "search/engine.h"
#include "support/masked_text.h"
#include "support/move_strings.h"
#include "support/search_fixture.h"
#include "support/temp_files.h"
#include "tools/solution_listener.h"
#include "tools/suite_summary.h"
#include "tools/suite_test.h"
#include "tools/test_suite_solver.h"

namespace {

// ---------------------------------------------------------------------------
// Reading test files

struct EpdCase {
  // Description shown by SCOPED_TRACE when a case fails.
  const char* what;
  const char* line;
  // Result readEpdLine must return; the text fields below are compared only when it is TEST.
  EpdLine kind;
  // Everything before the operation word, trailing space included; with both operations present it
  // runs up to bm, so it may hold "am ...;".
  const char* position;
  const char* moves;
  // Text after the semicolon up to the first line feed, minus that stretch's last character, which
  // normally is the closing ";".
  const char* name;
  // True only for an am operation.
  bool avoid;
};

// The cases pin that bm is looked for before am, even inside an id string, and that a missing line
// feed costs the name a real character.
TEST(TestSuiteFile, EpdLinesGiveThePositionTheMovesAndTheName) {
  const EpdCase cases[] = {
      {"bm test", "6k1/8/8/8/8/8/8/3R2K1 w - - bm Rd8#; id \"one\";\n", EpdLine::TEST, "6k1/8/8/8/8/8/8/3R2K1 w - - ",
       "Rd8#", " id \"one\"", false},
      {"am test with two moves", "4k3/8/8/8/8/8/8/3QK3 w - - am Qd7+ Qd8+; id \"a\";\n", EpdLine::TEST,
       "4k3/8/8/8/8/8/8/3QK3 w - - ", "Qd7+ Qd8+", " id \"a\"", true},
      {"both: the bm operation counts", "4k3/8/8/8/8/8/8/3QK3 w - - am Qd7+; bm Qd8+; x\n", EpdLine::TEST,
       "4k3/8/8/8/8/8/8/3QK3 w - - am Qd7+; ", "Qd8+", " ", false},
      {"bm only inside the name", "4k3/8/8/8/8/8/8/4K3 w - - id \"bm Ke2; x\";\n", EpdLine::TEST,
       "4k3/8/8/8/8/8/8/4K3 w - - id \"", "Ke2", " x\"", false},
      {"last line without a line feed loses the name's last character", "4k3/8/8/8/8/8/8/4K3 w - - bm Ke2; name",
       EpdLine::TEST, "4k3/8/8/8/8/8/8/4K3 w - - ", "Ke2", " nam", false},
      {"nothing after the semicolon", "4k3/8/8/8/8/8/8/4K3 w - - bm Ke2;\n", EpdLine::TEST,
       "4k3/8/8/8/8/8/8/4K3 w - - ", "Ke2", "", false},
      {"text after the first line feed is cut off", "4k3/8/8/8/8/8/8/4K3 w - - bm Ke2; n;\nbm x;y\n", EpdLine::TEST,
       "4k3/8/8/8/8/8/8/4K3 w - - ", "Ke2", " n", false},
      {"comment", "# bm Ke2; x\n", EpdLine::COMMENT, "", "", "", false},
      {"no operation", "4k3/8/8/8/8/8/8/4K3 w - - pv Ke2; x\n", EpdLine::NO_OPERATION, "", "", "", false},
      {"no semicolon", "4k3/8/8/8/8/8/8/4K3 w - - bm Ke2\n", EpdLine::NO_SEMICOLON, "", "", "", false},
      {"line ends right after bm", "4k3/8/8/8/8/8/8/4K3 w - - bm\n", EpdLine::NO_SEMICOLON, "", "", "", false},
      {"line ends one character after am", "4k3/8/8/8/8/8/8/4K3 w - - am;\n", EpdLine::NO_SEMICOLON, "", "", "", true},
  };
  for (const EpdCase& c : cases) {
    SCOPED_TRACE(c.what);
    SuiteTest test;
    // ASSERT returns from the whole test body, so a wrong kind stops the remaining cases too.
    ASSERT_EQ(readEpdLine(c.line, test), c.kind);
    if (c.kind != EpdLine::TEST) continue;
    EXPECT_EQ(test.position, c.position);
    EXPECT_EQ(test.movesText, c.moves);
    EXPECT_EQ(test.name, c.name);
    EXPECT_EQ(test.avoid, c.avoid);
  }
}

// One reader and one SuiteTest are reused: White sets the name and Black the moves, and only a FEN
// tag completes a test and returns true.
TEST(TestSuiteFile, TagLinesInAnyOrderMakeATestAtTheirFenTag) {
  TagReader reader;
  SuiteTest test;
  const char* notATest[] = {
      "[Black \"Rd8#\"]\n",
      "[White \"first\"]\n",
      "[WhiteElo \"2700\"]\n",  // another tag, not the name
      "[BlackElo \"2600\"]\n",  // another tag, not the moves
      "[White \"]\n",           // too short to hold a name
      "[White \"\n",            // too short as well
      "[Black \"",              // too short, at the end of a file
      "[FEN \"\n",              // too short: no test
      "White \"x\"]\n",
      "",
  };
  // Streaming the line names the input that wrongly produced a test.
  for (const char* line : notATest) EXPECT_FALSE(reader.read(line, test)) << line;
  ASSERT_TRUE(reader.read("[FEN \"6k1/8/8/8/8/8/8/3R2K1 w - - 0 1\"]\n", test));
  // "first" survives the later too-short White lines, so a value that cannot be read leaves the
  // field as it was.
  EXPECT_EQ(test.name, "first");
  EXPECT_EQ(test.movesText, "Rd8#");
  EXPECT_EQ(test.position, "6k1/8/8/8/8/8/8/3R2K1 w - - 0 1");
  // Tag form has no am operation, so the test never asks to avoid moves.
  EXPECT_FALSE(test.avoid);

  // The next test keeps what it does not replace; an empty name is a name.
  EXPECT_FALSE(reader.read("[White \"\"]\n", test));
  // A FEN tag at the end of a file, without a line feed, still completes a test.
  ASSERT_TRUE(reader.read("[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]", test));
  // The empty White value overwrote "first" while movesText kept Rd8# from the earlier Black tag.
  EXPECT_EQ(test.name, "");
  EXPECT_EQ(test.movesText, "Rd8#");
  EXPECT_EQ(test.position, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
}

TEST(TestSuiteFile, ExpectedMovesKeepTheLegalMovesUpToTen) {
  Board board;
  ASSERT_TRUE(board.setFen("4k3/8/8/8/8/8/8/R2QK2R w K - 0 1"));
  ExpectedMoves moves;
  // Unreadable words (an illegal move, a word from a double space, a pawn
  // move without a pawn) are passed over, and so are moves that read but are
  // illegal: castling without the right, a fully qualified move from an empty
  // square (found by fuzzing: they were kept).
  moves.read("Qd8+ Ke9  e4 O-O O-O-O Nb1c3 Ra8+", board);
  // Of the seven words only Qd8+ (d1d8), O-O (the K right is present) and Ra8+ survive, kept in
  // their order in the text.
  ASSERT_EQ(moves.count, 3);
  EXPECT_EQ(moveToText(moves.moves[0]), "d1d8");
  EXPECT_EQ(moveToText(moves.moves[1]), "e1g1");
  EXPECT_EQ(moveToText(moves.moves[2]), "a1a8");

  ExpectedMoves many;
  // Twelve legal queen moves: the first ten, Qa4 through Qd8+, fill the list and Qe2 and Qf3 are
  // dropped, so index 9 is d1d8.
  many.read("Qa4 Qb3 Qc2 Qd2 Qd3 Qd4 Qd5 Qd6 Qd7 Qd8+ Qe2 Qf3", board);
  ASSERT_EQ(many.count, ExpectedMoves::MAX_EXPECTED_MOVES);
  EXPECT_EQ(moveToText(many.moves[9]), "d1d8");
  EXPECT_FALSE(many.contains(moveOf("d1e2")));
  EXPECT_TRUE(many.contains(moveOf("d1c2")));
}

// ---------------------------------------------------------------------------
// The listeners

int64_t fakeNow = 0;
// The controller reads time through this function, so tests place each report at an exact
// millisecond by setting fakeNow.
int64_t fakeClock() { return fakeNow; }

class SolutionListenerTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // The clock must be installed before start(), which takes startTime from it (here 1000).
    controller.clock = fakeClock;
    fakeNow = 1000;
    // The 400 here is the time later tests double to 800 ms for the am stop rule.
    controller.setLevel(1, 400);
    useController(controller);
    controller.start(NO_MOVE, 0, 0);
    // The root position must allow Qd8+, Qd7+, Ra8+ and castling, the moves the listener tests
    // read.
    ASSERT_TRUE(engine->rootBoard->setFen("4k3/8/8/8/8/8/8/R2QK2R w K - 0 1"));
  }

  // Reports a line starting with `move` from iteration `depth` at `ms`
  // after the start, with `nodes` nodes searched.
  void report(PVListener& listener, int depth, const char* move, int64_t ms, uint64_t nodes) {
    engine->iterationDepth = depth;
    fakeNow = controller.startTime + ms;
    // Zeroing every ply keeps earlier reports from adding to this one's node total.
    for (SearchPly& ply : engine->plies) ply.nodes = 0;
    // Nodes are split across plies 0 and 7, so the listener must sum all plies to see the full
    // count: 1500 becomes 1000 + 500.
    engine->plies[0].nodes = nodes - nodes / 3;
    engine->plies[7].nodes = nodes / 3;
    PrincipalVariation line{};
    line.pv[0] = moveOf(move);
    // A second move makes the line two plies long; only its first move is judged.
    line.pv[1] = moveOf("e8e7");
    line.pvLength = 2;
    listener.newPV(line, 0);
  }

  FixedTimeController controller;
};

// Solved at depth 7 (120 ms, 1500 nodes); a repeated depth 8 does not stop the search, depth 9,
// two iterations past the solution, does, and the first timing is kept.
TEST_F(SolutionListenerTest, BmSolutionHeldTwoMoreIterationsStopsTheSearchWithTheFirstTiming) {
  SolutionListener listener(*engine);
  listener.moves.read("Qd8+", *engine->rootBoard);
  report(listener, 6, "d1d7", 90, 900);
  EXPECT_EQ(listener.depth, SolutionWatch::NOT_SOLVED);
  report(listener, 7, "d1d8", 120, 1500);
  report(listener, 8, "d1d8", 300, 4000);
  report(listener, 8, "d1d8", 350, 4500);
  EXPECT_FALSE(engine->stopFlag);
  report(listener, 9, "d1d8", 700, 9000);
  EXPECT_TRUE(engine->stopFlag);
  EXPECT_EQ(listener.depth, 7);
  EXPECT_EQ(listener.timeMs, 120);
  EXPECT_EQ(listener.nodes, 1500u);
}

// Qd7+ solves at depth 3, a1a7 at depth 4 loses it, and Qd8+ at depth 5 solves again with depth
// 5's time and nodes; depth 5 is not yet two iterations past 5, so no stop.
TEST_F(SolutionListenerTest, BmSolutionLostAndFoundAgainIsTimedFromItsReturn) {
  SolutionListener listener(*engine);
  listener.moves.read("Qd7+ Qd8+", *engine->rootBoard);
  report(listener, 3, "d1d7", 10, 100);
  report(listener, 4, "a1a7", 20, 200);
  EXPECT_EQ(listener.depth, SolutionWatch::NOT_SOLVED);
  report(listener, 5, "d1d8", 30, 300);
  EXPECT_EQ(listener.depth, 5);
  EXPECT_EQ(listener.timeMs, 30);
  EXPECT_EQ(listener.nodes, 300u);
  EXPECT_FALSE(engine->stopFlag);
}

// Solved at depth 2, depth 4 is two past it yet the search runs on; it stops only at depth 5.
TEST_F(SolutionListenerTest, BmSolutionAtDepthTwoIsNotStoppedBeforeDepthFive) {
  SolutionListener listener(*engine);
  listener.moves.read("Qd8+", *engine->rootBoard);
  for (int depth = 2; depth <= 4; depth++) report(listener, depth, "d1d8", depth, depth * 10);
  EXPECT_FALSE(engine->stopFlag);
  report(listener, 5, "d1d8", 5, 50);
  EXPECT_TRUE(engine->stopFlag);
  EXPECT_EQ(listener.depth, 2);
}

// A line reported after stopFlag is set does not replace the solution found at depth 3.
TEST_F(SolutionListenerTest, BmLineReportedWhileStoppingDoesNotLoseTheSolution) {
  SolutionListener listener(*engine);
  listener.moves.read("Qd8+", *engine->rootBoard);
  report(listener, 3, "d1d8", 10, 100);
  engine->stopFlag = true;
  report(listener, 4, "a1a8", 20, 200);
  EXPECT_EQ(listener.depth, 3);
}

// "Qx9" reads as no move, so no reported line can match and the search is never stopped.
TEST_F(SolutionListenerTest, BmWithoutExpectedMovesIsNeverSolved) {
  SolutionListener listener(*engine);
  listener.moves.read("Qx9", *engine->rootBoard);
  ASSERT_EQ(listener.moves.count, 0);
  for (int depth = 1; depth <= 9; depth++) report(listener, depth, "d1d8", depth, depth);
  EXPECT_EQ(listener.depth, SolutionWatch::NOT_SOLVED);
  EXPECT_FALSE(engine->stopFlag);
}

// An am solution holds while the leading move is none of those to avoid: depth 1 leads with Qd8+
// (unsolved), depth 2 solves, depth 3's Ra8+ unsolves, depth 4 solves again with 7 ms.
TEST_F(SolutionListenerTest, AmIsSolvedWhileNoMoveToAvoidLeadsAndStopsAfterTwiceTheTime) {
  SolutionListenerAM listener(*engine);
  listener.avoid.read("Qd8+ Ra8+", *engine->rootBoard);
  report(listener, 1, "d1d8", 1, 10);
  EXPECT_EQ(listener.depth, SolutionWatch::NOT_SOLVED);
  report(listener, 2, "d1d7", 5, 50);
  EXPECT_EQ(listener.depth, 2);
  EXPECT_EQ(listener.timeMs, 5);
  EXPECT_EQ(listener.nodes, 50u);
  report(listener, 3, "a1a8", 6, 60);  // the second move to avoid
  EXPECT_EQ(listener.depth, SolutionWatch::NOT_SOLVED);
  report(listener, 4, "d1d7", 7, 70);
  EXPECT_EQ(listener.depth, 4);
  // Past twice the 400 ms, but not more than two iterations past the solution.
  report(listener, 6, "d1d7", 900, 900);
  EXPECT_FALSE(engine->stopFlag);
  // More than two iterations past it, but not more than twice the time.
  report(listener, 7, "d1d7", 800, 1000);
  EXPECT_FALSE(engine->stopFlag);
  // Depth 7 is more than two past 4; at 800 ms, exactly twice 400, it runs on, and at 801 ms it
  // stops.
  report(listener, 7, "d1d7", 801, 1000);
  EXPECT_TRUE(engine->stopFlag);
  EXPECT_EQ(listener.depth, 4);
  EXPECT_EQ(listener.timeMs, 7);
}

// ---------------------------------------------------------------------------
// The summary table

SearchCounters sampleCounters() {
  // Chosen so each percentage is round: 30/40 fail highs first = 75 %, 35 over those 40 = 87.5 %,
  // 250/1000 quiescence = 25 %, 60/200 hash hits = 30 %, 5/50 researches = 10 %, 150/200 full
  // evals = 75 %, 100/400 unscored = 25 %.
  SearchCounters counters{};
  counters.nodes = 1000;
  counters.qNodes = 250;
  counters.failHighs = 40;
  counters.failHighsFirst = 30;
  counters.betaEfficiency = 35.0;
  counters.ttHits = 60;
  counters.ttMisses = 140;
  counters.zeroWindowSearches = 50;
  counters.researches = 5;
  counters.evalCalls = 200;
  counters.fullEvals = 150;
  counters.scoredMoves = 300;
  counters.unscoredMoves = 100;
  // The three shown counts total 50, giving 20 %, 20 % and 60 % in the printed order.
  counters.resultCount[1] = 10;
  counters.resultCount[2] = 30;
  counters.resultCount[3] = 10;
  counters.resultCount[4] = 99;  // not shown
  return counters;
}

// Prints into captured standard output so the whole table can be compared as one string.
std::string printed(const SuiteSummary& summary, double seconds) {
  testing::internal::CaptureStdout();
  summary.print(stdout, seconds);
  return testing::internal::GetCapturedStdout();
}

TEST(TestSuiteSummary, PrintsTheTableTheSolvedCountAndTheStatistics) {
  SuiteSummary summary;
  // The fourth field is milliseconds: 1500 + 5000 + 5000 gives the 11.50 sek total solution time.
  ASSERT_TRUE(summary.add({"mate", true, 1, 1500, 1234, 7, 29995}, sampleCounters()));
  ASSERT_TRUE(summary.add({"a name longer than thirty characters", false, 5, 5000, 0, -1, -315}, SearchCounters{}));
  ASSERT_TRUE(summary.add({"third", false, 5, 5000, 0, -1, 12}, SearchCounters{}));
  // Unsolved rows begin with '*', names are cut to 30 characters in the table but listed whole
  // under "Not solved", and NPS is 1000 nodes / 2.5 s = 400.
  EXPECT_EQ(printed(summary, 2.5),
            "\r\n================================================================\r\n"
            "  | mate                          |    1 |     1234 |  7 | 29995\r\n"
            "* | a name longer than thirty char|    5 |        0 | -1 |  -315\r\n"
            "* | third                         |    5 |        0 | -1 |    12\r\n"
            "\r\n================================================================\r\n"
            "1/3 solved.\r\n"
            "Not solved: a name longer than thirty characters, third, \r\n"
            "Fail High after 1: 75.00 %\r\n"
            "Beta Efficency   : 87.50 %\r\n"
            "Qsearch          : 25.00 %\r\n"
            "Hash hit         : 30.00 %\r\n"
            "PVS researchs    : 10.00 %\r\n"
            "Full eval        : 75.00 %\r\n"
            "UnsortedMoves    : 25.00 %\r\n"
            "Total nodes to solution: 1234\r\n"
            "Total nodes            : 1000\r\n"
            "Total solution time    : 11.50 sek\r\n"
            "Total time             : 2.50 sek\r\n"
            "Total NPS              : 400.00 n/sek\r\n"
            "Node Types (Upper,Exact,Lower): 10, 10, 30\r\n"
            "           (20.00%, 20.00%, 60.00%)\r\n");
}

// The add past MAX_TESTS returns false and is left out entirely: its 1000 counter nodes do not
// reach the total, which stays 0, and the count stays 4000/4000.
TEST(TestSuiteSummary, HoldsAtMostFourThousandTests) {
  SuiteSummary summary;
  for (size_t i = 0; i < SuiteSummary::MAX_TESTS; i++)
    ASSERT_TRUE(summary.add({"t", true, 0, 10, 1, 1, 0}, SearchCounters{}));
  EXPECT_FALSE(summary.add({"late", false, 0, 10, 1, 1, 0}, sampleCounters()));
  std::string text = printed(summary, 1.0);
  EXPECT_NE(text.find("4000/4000 solved.\r\nNot solved: \r\n"), std::string::npos);
  EXPECT_NE(text.find("Total nodes to solution: 4000\r\nTotal nodes            : 0\r\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Whole runs

class TestSuiteSolverTest : public SearchTest {
 protected:
  // Odd known values for fixed time and depth let expectEngineAsBefore tell whether the solver put
  // them back.
  void SetUp() override {
    SearchTest::SetUp();
    protocol.fixedController.setTime(PREVIOUS_FIXED_TIME);
    // The stop flag set next must be cleared by the solver before each search, or every search
    // would end at once.
    engine->maxDepth = PREVIOUS_MAX_DEPTH;
    // A stop of an earlier search left the flag set; it must not end the tests.
    engine->stopFlag = true;
  }

  // Runs the solver over a file with this content; returns what it printed
  // on standard output and standard error.
  void solve(const std::string& name, const std::string& content, bool tagForm) {
    // The file lives in the fixture's temporary directory.
    std::string path = directory.write(name, content);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    solveTestSuite(protocol, path, tagForm, SECONDS_PER_TEST);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
  }

  // After any run the engine is back on the unlimited controller with no listeners registered.
  void expectEngineAsBefore() {
    EXPECT_EQ(engine->timeController, &protocol.unlimitedController);
    EXPECT_EQ(protocol.fixedController.getTime(), PREVIOUS_FIXED_TIME);
    EXPECT_EQ(engine->maxDepth, PREVIOUS_MAX_DEPTH);
    EXPECT_EQ(engine->listenerCount, 0);
  }

  static constexpr int SECONDS_PER_TEST = 1;
  static constexpr int64_t PREVIOUS_FIXED_TIME = 7000;
  static constexpr int32_t PREVIOUS_MAX_DEPTH = 33;
  TempDirectory directory;
  std::string out, err;
};

const std::string MATE_IN_1 = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -";
const std::string MATE_IN_2 = "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1";
const std::string FORK = "r3k3/pp6/8/3N4/8/8/PP6/4K3 w - -";
const std::string POISONED_PAWNS = "4k3/8/p3p3/1p1p4/8/3Q4/8/4K3 w - -";
const std::string FREE_QUEEN = "4k3/8/8/8/3q4/8/8/3QK3 w - -";
// An empty board with no kings, which setFen rejects, so the test is skipped.
const std::string NO_KINGS = "8/8/8/8/8/8/8/8 w - -";
const std::string KINGS = "4k3/8/8/8/8/8/8/4K3 w - -";

// Of eleven lines, the comment is skipped silently, six tests are searched, and the four faulty
// lines are echoed on standard output and explained on standard error.
TEST_F(TestSuiteSolverTest, EpdSuiteReportsEveryTestAndTheTable) {
  const std::vector<std::string> lines = {
      "# mates, an exchange, moves to avoid and faulty lines\n",
      MATE_IN_1 + " bm Rd8#; id \"mate in 1\";\n",
      MATE_IN_2 + " bm Nf6+; id \"mate in 2\";\n",
      FORK + " bm Nc7+; id \"fork\";\n",
      POISONED_PAWNS + " am Qxd5 Qxb5; id \"poisoned\";\n",
      FREE_QUEEN + " am Ke2 Qxd4; id \"free queen\";\n",
      POISONED_PAWNS + " bm Qxd5; id \"bad capture\";\n",
      NO_KINGS + " bm Ke2; id \"no kings\";\n",
      KINGS + " pv Ke2; id \"no operation\";\n",
      KINGS + " bm Ke2 id \"no semicolon\"\n",
      KINGS + " bm\n",
  };
  std::string file;
  for (const std::string& line : lines) file += line;
  solve("suite.epd", file, false);

  // Solved tests print their moves text and principal variation; the unsolved ones get a "!!!"
  // prefix, and table names keep the leading space of the EPD name text.
  EXPECT_TRUE(matchesMasked(lines[1] + " id \"mate in 1\" (Rd8#) solved after @ sec : d1d8 !\r\n\r\n" +  //
                                lines[2] +
                                " id \"mate in 2\" (Nf6+) solved after @ sec : d5f6 g7f6 c4f7 !\r\n\r\n" +        //
                                lines[3] + " id \"fork\" (Nc7+) solved after @ sec : d5c7 ~\r\n\r\n" +            //
                                lines[4] + " id \"poisoned\" (Qxd5 Qxb5) solved after @ sec : ~\r\n\r\n" +        //
                                lines[5] + "!!!  id \"free queen\" (Ke2 Qxd4) not solved after @ sec.\r\n\r\n" +  //
                                lines[6] + "!!!  id \"bad capture\" (Qxd5) not solved after @ sec.\r\n\r\n" +     //
                                lines[7] + lines[8] + lines[9] + lines[10] +
                                "\r\n================================================================\r\n"
                                "  |  id \"mate in 1\"               | @ |@ |  1 | 29999\r\n"
                                "  |  id \"mate in 2\"               | @ |@ |  2 | 29997\r\n"
                                "  |  id \"fork\"                    | @ |@ |  @ |@\r\n"
                                "  |  id \"poisoned\"                | @ |@ |  1 |@\r\n"
                                "* |  id \"free queen\"              |    1 |        0 | -1 |@\r\n"
                                "* |  id \"bad capture\"             |    1 |        0 | -1 |@\r\n"
                                "\r\n================================================================\r\n"
                                "4/6 solved.\r\n"
                                "Not solved:  id \"free queen\",  id \"bad capture\", \r\n"
                                "Fail High after 1: @ %\r\n"
                                "Beta Efficency   : @ %\r\n"
                                "Qsearch          : @ %\r\n"
                                "Hash hit         : @ %\r\n"
                                "PVS researchs    : @ %\r\n"
                                "Full eval        : @ %\r\n"
                                "UnsortedMoves    : @ %\r\n"
                                "Total nodes to solution: @\r\n"
                                "Total nodes            : @\r\n"
                                "Total solution time    : @ sek\r\n"
                                "Total time             : @ sek\r\n"
                                "Total NPS              : @ n/sek\r\n"
                                "Node Types (Upper,Exact,Lower): @, @, @\r\n"
                                "           (@%, @%, @%)\r\n",
                            out));
  // One message per faulty line, in the order of the file, written exactly as the solver prints
  // them.
  EXPECT_EQ(err, "Ungültige FEN, Test übersprungen: " + NO_KINGS +
                     " \r\n"
                     "Tests other than \"am or bm\" not supported !\r\n"
                     "\";\" expected !\r\n"
                     "\";\" expected !\r\n");
  expectEngineAsBefore();
  // The last test that was searched stays the root position.
  Board last;
  // "bad capture" was the last test searched, since the no-kings line is skipped before any
  // search.
  ASSERT_TRUE(last.setFen(POISONED_PAWNS));
  EXPECT_EQ(engine->rootBoard->hash, last.hash);
}

// Event and WhiteElo tags are ignored, and the too-short White line does not clear "mate in 1".
TEST_F(TestSuiteSolverTest, TagSuiteTakesNamesAndMovesFromTheirTagsOnly) {
  solve("suite.pgn",
        "[Event \"test\"]\n"
        "[White \"mate in 1\"]\n"
        "[WhiteElo \"2700\"]\n"
        "[Black \"Rd8#\"]\n"
        "[White \"]\n"
        "[FEN \"" +
            MATE_IN_1 +
            " 0 1\"]\n"
            "[Black \"Nc7+\"]\n"
            "[White \"fork\"]\n"
            "[FEN \"" +
            FORK + " 0 1\"]\n",
        true);
  EXPECT_TRUE(
      matchesMasked("mate in 1 (Rd8#) solved after @ sec : d1d8 !\r\n\r\n"
                    "fork (Nc7+) solved after @ sec : d5c7 ~\r\n\r\n"
                    "\r\n================================================================\r\n"
                    "  | mate in 1                     | @ |@ |  1 | 29999\r\n"
                    "  | fork                          | @ |@ |  @ |@\r\n"
                    "\r\n================================================================\r\n"
                    "2/2 solved.\r\n"
                    "Not solved: \r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n",
                    out));
  EXPECT_EQ(err, "");
  expectEngineAsBefore();
}

// A missing file prints only the load message on standard error and leaves the engine as it was.
TEST_F(TestSuiteSolverTest, MissingFileIsReportedAndChangesNothing) {
  std::string path = directory.path() + "/missing.epd";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  solveTestSuite(protocol, path, false, SECONDS_PER_TEST);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kann Datei " + path + " nicht laden !\r\n");
  expectEngineAsBefore();
}

// Only the output up to and including the not-solved line is compared; the statistics after it are
// not.
TEST_F(TestSuiteSolverTest, EmptyFilePrintsAnEmptyTable) {
  solve("empty.epd", "", false);
  EXPECT_TRUE(
      matchesMasked("\r\n================================================================\r\n"
                    "\r\n================================================================\r\n"
                    "0/0 solved.\r\nNot solved: \r\n~",
                    out.substr(0, out.find("Not solved: \r\n") + 14)));
  expectEngineAsBefore();
}

}  // namespace
