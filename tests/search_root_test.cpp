/*
 * Tests the root search and the move decision: the aspiration window and how it widens on fail
 * high or fail low, ending after a mate is found, multi-PV reporting and the sorted line table,
 * extending the line from transposition-table moves, book moves, game-end announcements and
 * resignation. LoggingTimeController records the panic, clear and iteration-done calls the root
 * search makes, and LineRecorder keeps each reported line together with the engine's iteration
 * depth. Each test sets a position, runs searchToDepth, think or a line helper, then checks these
 * logs, the root ply's window, the engine's lines or the protocol output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_history.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "config/params.h"
#include "protocol/pv_listener.h"
#include "search/extend_pv.h"
#include "search/multipv_lines.h"
#include "search/root_search.h"
#include "search/score.h"
#include "search/search_statistics.h"
#include "search/think.h"
#include "search/transposition_table.h"
#include "support/book_file_builder.h"
#include "support/move_strings.h"
#include "support/root_driver.h"
#include "support/search_fixture.h"
#include "support/temp_files.h"

namespace {

// A time policy that never ends a search and logs what the root search asks.
class LoggingTimeController : public TimeController {
 public:
  LoggingTimeController() : TimeController(0) {}
  void setLevel(int32_t, int64_t) override {}
  // Takes the start time from the replaceable clock, so the resignation test can make time pass by
  // swapping in fastClock.
  void start(Move, int32_t, int64_t) override { startTime = clock(); }
  void moveMade(Move, Move) override {}
  // Each hook appends a tag, so tests compare the exact order of panics, clears and finished
  // iterations.
  void setPanic() override { calls.push_back("panic"); }
  void clearPanic() override { calls.push_back("clear"); }
  void iterationDone(int32_t depth, Move) override { calls.push_back("done " + std::to_string(depth)); }
  // Never ends a search on time, so only the depth limit from searchToDepth or maxDepth stops it.
  bool timeUp() override { return false; }

  std::vector<std::string> calls;
};

// Records every line the root search hands to the listeners, with the
// iteration depth.
class LineRecorder : public PVListener {
 public:
  void newPV(const PrincipalVariation& pv, int32_t multiPv) override {
    // Reads the iteration depth through engine, which must be set before any search reports a
    // line.
    reports.push_back({engine->iterationDepth, multiPv, pv.pvScore, bool(pv.terminal), pv.pvLength});
  }

  struct Report {
    int depth, multiPv, score;
    bool terminal;
    int length;
  };
  // Null until RootSearchTest::SetUp sets it to the fixture's engine.
  const Engine* engine = nullptr;
  std::vector<Report> reports;
};

class RootSearchTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    useController(logger);
    // Set before the recorder is registered, because newPV dereferences it.
    recorder.engine = engine.get();
    engine->addListener(&recorder);
  }

  LoggingTimeController logger;
  LineRecorder recorder;
};

TEST_F(RootSearchTest, TheFirstIterationSearchesTheWindowBelow20Above10) {
  setPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  searchToDepth(*engine, 1);
  EXPECT_EQ(engine->plies[0].alpha, -20);
  EXPECT_EQ(engine->plies[0].beta, 10);
  // Bare kings score inside the window, so one pass completes: a single clear, then the finished
  // iteration.
  EXPECT_EQ(logger.calls, (std::vector<std::string>{"clear", "done 1"}));
}

// A queen up: the first window fails high and widens by 50 above the result
// without asking for more time.
TEST_F(RootSearchTest, AFailHighWidensUpwardsWithoutPanic) {
  setPosition("4k3/8/8/8/8/8/8/Q3K3 w - - 0 1");
  searchToDepth(*engine, 1);
  // Every pass fails high or completes: more time is never asked for.
  ASSERT_GE(logger.calls.size(), 3u);
  EXPECT_EQ(logger.calls.back(), "done 1");
  for (size_t i = 0; i + 1 < logger.calls.size(); i++) EXPECT_EQ(logger.calls[i], "clear");
  // Widening only upwards leaves alpha at the first window's lower bound.
  EXPECT_EQ(engine->plies[0].alpha, -20);
  EXPECT_GT(engine->plies[0].beta, engine->plies[0].pvScore);
}

// A queen down: the first move fails low and the pass ends at once; the
// window widens by 50 below the result, with more time.
TEST_F(RootSearchTest, AFailLowReSearchesAtOnceWithPanic) {
  setPosition("4k3/8/8/8/8/8/8/q3K3 w - - 0 1");
  // Counts the root's moves, so the node count of the pass can be checked as the root plus one
  // node per move.
  int moves = 0;
  {
    MoveList list;
    list.count = 0;
    generateMoves(*engine->rootBoard, list);
    moves = list.count;
  }
  searchToDepth(*engine, 1);
  // The panic comes first, then the clear of the re-search.
  EXPECT_EQ(logger.calls, (std::vector<std::string>{"panic", "clear", "done 1"}));
  EXPECT_EQ(engine->plies[0].nodes, uint64_t(1 + moves));
  EXPECT_EQ(engine->plies[0].beta, 10);
  EXPECT_LT(engine->plies[0].alpha, -20);
}

TEST_F(RootSearchTest, AMateInTwoEndsTheSearchThreeIterationsAfterItIsFound) {
  setPosition("6k1/5ppp/8/8/8/8/4rPPP/R2R2K1 w - - 0 1");
  RootResult result = searchToDepth(*engine, DEFAULT_MAX_DEPTH);
  // Mate three plies from the root: two white moves and one black reply.
  EXPECT_EQ(result.score, MATE_SCORE - 3);
  int foundAt = 0;
  // The first report flagged terminal gives the iteration that found the mate.
  for (const LineRecorder::Report& report : recorder.reports) {
    if (report.terminal) {
      foundAt = report.depth;
      break;
    }
  }
  ASSERT_GT(foundAt, 0);
  EXPECT_EQ(engine->iterationDepth, foundAt + 3);
}

TEST_F(RootSearchTest, MultiPvReportsTheWantedLinesInOrderAfterEveryChange) {
  protocol.multiPV = 3;
  setPosition(START_FEN);
  searchToDepth(*engine, 4);
  ASSERT_FALSE(recorder.reports.empty());
  // Reports come in batches 1..k (k <= 3), each sorted best first.
  size_t i = 0;
  while (i < recorder.reports.size()) {
    ASSERT_EQ(recorder.reports[i].multiPv, 1);
    size_t j = i + 1;
    while (j < recorder.reports.size() && recorder.reports[j].multiPv == int(j - i + 1)) {
      EXPECT_GE(recorder.reports[j - 1].score, recorder.reports[j].score);
      j++;
    }
    EXPECT_LE(j - i, 3u);
    i = j;
  }
  // The start position has more than three moves, so the final batch holds all three lines.
  EXPECT_EQ(recorder.reports.back().multiPv, 3);
  EXPECT_GE(engine->lineCount, 3);
  for (int k = 1; k < engine->lineCount; k++) EXPECT_GE(engine->lines[k - 1].pvScore, engine->lines[k].pvScore);
  // The root line starts with the best line's first move.
  EXPECT_EQ(engine->plies[0].pv[0], engine->lines[0].pv[0]);
}

TEST_F(RootSearchTest, ANonPositiveMultiPvSearchesOneLine) {
  protocol.multiPV = 0;
  setPosition(START_FEN);
  searchToDepth(*engine, 2);
  // A multiPV of 0 still reports lines, each tagged 0.
  for (const LineRecorder::Report& report : recorder.reports) EXPECT_EQ(report.multiPv, 0);
}

// Lines with the scores of the list, inserted one by one.
std::vector<int> insertScores(Engine& engine, const std::vector<int>& scores) {
  // Each line gets a different first move (1, 2, 3, ...) so tests tell lines apart by pv[0];
  // lineCount is reset first, and the index each insert returns is collected.
  PrincipalVariation child{};
  std::vector<int> indexes;
  engine.lineCount = 0;
  Move move = 1;
  for (int score : scores) indexes.push_back(insertLine(engine, move++, child, score));
  return indexes;
}

TEST_F(RootSearchTest, LinesStaySortedAndATwentyFirstMustBeatTheLast) {
  std::vector<int> scores;
  for (int i = 0; i < MAX_LINES; i++) scores.push_back(10 * i);
  // Scores rise, so each new line goes in front of all the others.
  for (int index : insertScores(*engine, scores)) EXPECT_EQ(index, 0);  // each beats all before
  PrincipalVariation child{};
  // The table is full and 0 only ties the last line, so nothing is inserted.
  EXPECT_EQ(insertLine(*engine, 99, child, 0), LINE_NOT_INSERTED);  // not better than the last
  // 5 beats the last score 0, which drops out; then 195 takes the front and pushes out 5, leaving
  // 10 as the last score.
  EXPECT_EQ(insertLine(*engine, 99, child, 5), MAX_LINES - 1);
  EXPECT_EQ(insertLine(*engine, 98, child, 195), 0);
  EXPECT_EQ(engine->lineCount, MAX_LINES);
  EXPECT_EQ(engine->lines[MAX_LINES - 1].pvScore, 10);
  for (int k = 1; k < MAX_LINES; k++) EXPECT_GT(engine->lines[k - 1].pvScore, engine->lines[k].pvScore);
}

TEST_F(RootSearchTest, EqualScoresKeepTheirOrderOfInsertion) {
  insertScores(*engine, {5, 5, 7, 5});
  // Scores 5, 5, 7, 5 give moves 3 (the 7), then 1, 2, 4: equal scores stay in the order they
  // came.
  EXPECT_EQ(engine->lines[0].pv[0], 3);
  EXPECT_EQ(engine->lines[1].pv[0], 1);
  EXPECT_EQ(engine->lines[2].pv[0], 2);
  EXPECT_EQ(engine->lines[3].pv[0], 4);
}

// The table's move extends the line only when it is legal where it is played.
TEST_F(RootSearchTest, TheLineIsExtendedOnlyByLegalTableMoves) {
  setPosition(START_FEN);
  SearchPly& root = engine->plies[0];
  std::string rootFen = engine->rootBoard->toFen();
  Board afterE4 = *engine->rootBoard;
  makeMove(afterE4, WHITE_PAWN, moveOf("e2e4"));
  root.pv[0] = moveOf("e2e4");
  root.pvLength = 1;
  // e2e5 is not legal after e2e4, so the line keeps its one move.
  transpositionTable.store(afterE4, BOUND_EXACT, moveOf("e2e5"), 0, ONE_PLY, 1);
  extendPv(*engine);
  EXPECT_EQ(root.pvLength, 1);
  transpositionTable.clear();
  transpositionTable.store(afterE4, BOUND_EXACT, moveOf("e7e5"), 0, ONE_PLY, 1);
  extendPv(*engine);
  ASSERT_EQ(root.pvLength, 2);
  EXPECT_EQ(moveToText(root.pv[1]), "e7e5");
  // Extending the line leaves the root board as it was.
  EXPECT_EQ(engine->rootBoard->toFen(), rootFen);
}

TEST_F(RootSearchTest, TheWalkEndsWhereAPositionRepeats) {
  setPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  // a1a2 e8d8 a2a1 d8e8 comes back to the root: the walk stops there.
  Board board = *engine->rootBoard;
  // Stores each move under the position before it, then plays it on a copy, so the walk from the
  // root follows all four moves.
  for (const char* text : {"a1a2", "e8d8", "a2a1", "d8e8"}) {
    Move move = moveOf(text);
    transpositionTable.store(board, BOUND_EXACT, move, 0, ONE_PLY, 0);
    makeMove(board, board.squares[moveFrom(move)], move);
  }
  SearchPly& root = engine->plies[0];
  root.pvLength = 0;
  extendPv(*engine);
  EXPECT_EQ(root.pvLength, 4);
}

// The example book line: e2e4 with 10 points for White scores 75.6 percent
// (811647015 / 2^30), so the decision plays it unsearched and reports
// trunc(0.7559 x 400 - 200) = 102.
TEST_F(RootSearchTest, ABookMoveIsPlayedAndReportedWithoutSearch) {
  setPosition(START_FEN);
  Board& root = *engine->rootBoard;
  TempDirectory directory;
  // One book entry, keyed by the position after e2e4, with 10 points for White and 0 for Black.
  std::string path = directory.write("orvane.book", BookFileBuilder(64).add(keyAfter(root, "e2e4"), 10, 0).bytes());
  engine->books->main.load(path);
  EXPECT_TRUE(think(*engine));
  const SearchPly& line = engine->plies[0];
  ASSERT_EQ(line.pvLength, 1);
  EXPECT_EQ(moveToText(line.pv[0]), "e2e4");
  EXPECT_EQ(line.pvScore, 102);
  EXPECT_EQ(protocol.lines(), std::vector<std::string>{"pv 1 1 102 e2e4"});
  // The book move is played without searching a single node.
  EXPECT_EQ(totalNodes(*engine), 0u);
}

// One game-end case: the command given, what think should return, and the result lines it should
// print.
struct DecisionCase {
  const char* name;
  const char* fen;
  int32_t command;
  bool decided;
  std::vector<std::string> results;
};

// The game-end checks of the move decision.
const DecisionCase DECISIONS[] = {
    {"WhiteMated", "4k3/8/8/8/8/8/5PPP/3r2K1 w - - 0 1", COMMAND_NORMAL, false, {"result 5"}},
    {"BlackStalemated", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", COMMAND_NORMAL, false, {"result 4"}},
    {"MatedWhilePondering", "4k3/8/8/8/8/8/5PPP/3r2K1 w - - 0 1", COMMAND_PONDER, false, {}},
    {"FiftyMovesEndTheGame", "4k3/8/8/8/8/8/8/R3K3 w - - 100 80", COMMAND_NORMAL, false, {"result 2"}},
    {"FiftyMovesNotWhilePondering", "4k3/8/8/8/8/8/8/R3K3 w - - 100 80", COMMAND_PONDER, true, {}},
};

TEST_F(RootSearchTest, TheDecisionAnnouncesFinishedGames) {
  protocol.endsGame = true;
  // Depth 1 keeps each decision's search short.
  engine->maxDepth = 1;
  for (const DecisionCase& c : DECISIONS) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so each case compares only its own result lines.
    protocol.clear();
    setPosition(c.fen);
    engine->command = c.command;
    EXPECT_EQ(think(*engine), c.decided);
    EXPECT_EQ(protocol.linesStartingWith("result"), c.results);
  }
  engine->command = COMMAND_NORMAL;
}

TEST_F(RootSearchTest, AThreefoldRepetitionIsAnnouncedAndPlayOnWhenRefused) {
  setPosition(START_FEN);
  // The knights go out and back three times, bringing the start position round again; all 12 moves
  // must apply.
  ASSERT_EQ(applyMoveList(*engine->history, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8"), 12);
  engine->maxDepth = 1;
  protocol.endsGame = false;
  // With endsGame off, the repetition is announced as result 1 but think still returns true and
  // play goes on.
  EXPECT_TRUE(think(*engine));
  EXPECT_EQ(protocol.linesStartingWith("result"), std::vector<std::string>{"result 1"});
  protocol.clear();
  protocol.endsGame = true;
  // With endsGame on, the same repetition ends the decision: think returns false.
  EXPECT_FALSE(think(*engine));
}

// Resignation needs a clearly lost score, more than two seconds and an
// iteration depth above five; the clock here runs fast.
int64_t fastClock() {
  static int64_t now = 0;
  // Each clock read moves time on by 100, so the two-second mark passes after a few reads.
  return now += 100;
}

TEST_F(RootSearchTest, TheEngineResignsALostPositionAfterADeepEnoughSearch) {
  // A queen down is more than the 500 threshold.
  params::resign = 500;
  protocol.endsGame = true;
  logger.clock = fastClock;
  setPosition("4k3/8/8/3q4/8/8/4P3/4K3 w - - 0 1");
  engine->maxDepth = 6;
  // Depth 6 is above five, so the engine resigns and prints result 7.
  EXPECT_FALSE(think(*engine));
  EXPECT_EQ(protocol.linesStartingWith("result"), std::vector<std::string>{"result 7"});
  protocol.clear();
  // At depth 5 the search is not deep enough: think returns true and prints no result.
  engine->maxDepth = 5;
  EXPECT_TRUE(think(*engine));
  EXPECT_TRUE(protocol.linesStartingWith("result").empty());
}

}  // namespace
