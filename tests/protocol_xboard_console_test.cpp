/*
 * Runs the built AVX2 program with the -xboard argument but without the "xboard" command, so its
 * console words stay available, and checks what it writes to stdout and to the error stream. Most
 * tests pipe a whole script ending in "quit" through run; the last two drive a live ChildProcess
 * and wait for the "move " line before quitting. Each run is a fresh process in the fixture's
 * directory, so no state passes between runs.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/engine_directory.h"
#include "support/perft_positions.h"
#include "support/program_run.h"

namespace {

// Depths counted for every standard position: enough to cross castling, en
// passant and promotions, small enough for the sanitizer builds.
constexpr int PERFT_DEPTHS = 3;

// The program in console mode (no "xboard" command) in a directory whose
// orvane.ini names the shipped network.
class XBoardConsole : public testing::Test {
 protected:
  ProgramResult run(const std::string& input) {
    ProgramResult result = runProgramIn(directory.path(), AVX2_PROGRAM, {"-xboard"}, input);
    // The line of the network loader comes first; the rest is the commands'.
    size_t loaded = result.err.find("\r\n");
    // Only a leading loader line is cut, its CR and LF included (loaded + 2); error text that
    // starts any other way stays whole and shows up in the comparisons.
    if (result.err.starts_with("NNUE: geladen") && loaded != std::string::npos) result.err.erase(0, loaded + 2);
    return result;
  }

  EngineDirectory directory;
};

TEST_F(XBoardConsole, PerftCountsTheStandardPositions) {
  std::vector<PerftPosition> positions = standardPerftPositions();
  ASSERT_GE(positions.size(), 7u);
  std::string input;
  std::ostringstream expected;
  for (const PerftPosition& position : positions) {
    input += "setboard " + position.fen + "\n";
    // One script covers all positions, each setboard followed by perft 1 to PERFT_DEPTHS, with the
    // expected lines built in the same order; leaves is indexed from zero, so depth 1 reads
    // leaves[0].
    for (int depth = 1; depth <= PERFT_DEPTHS; depth++) {
      input += "perft " + std::to_string(depth) + "\n";
      expected << ' ' << depth << " : " << position.leaves[depth - 1] << '\n';
    }
  }
  ProgramResult result = run(input + "quit\n");
  ASSERT_EQ(result.exitStatus, 0);
  // "%2d : %9lf %5.2fs  %9dnps\r\n": the count, then the time and speed.
  std::regex line(R"((\s?\d+ : )\s*(\d+)\.000000 +\d+\.\d\ds +\d+nps\r)");
  std::string counts;
  std::istringstream output(result.out);
  for (std::string text; std::getline(output, text);) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(text, match, line)) << text;
    counts += std::string(match[1]) + std::string(match[2]) + "\n";
  }
  EXPECT_EQ(counts, expected.str());
}

TEST_F(XBoardConsole, PerftRefusesDepthsOutsideItsLists) {
  // A bare "perft" is answered like depth 0; since none of the four counts anything, stdout stays
  // empty.
  ProgramResult result = run("perft 0\nperft 15\nperft -3\nperft\nquit\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "perft: Tiefe 0 liegt nicht zwischen 1 und 14 !\r\n"
            "perft: Tiefe 15 liegt nicht zwischen 1 und 14 !\r\n"
            "perft: Tiefe -3 liegt nicht zwischen 1 und 14 !\r\n"
            "perft: Tiefe 0 liegt nicht zwischen 1 und 14 !\r\n");
}

TEST_F(XBoardConsole, MoveListsShowEachMoveWithItsScore) {
  ProgramResult result =
      run("setboard r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n"
          "moves\nqsmoves\nquit\n");
  // The "moves" line runs from the highest score down to the negative ones; the "qsmoves" line
  // holds only the eight captures, which are the same moves scored above zero before, each now
  // shown with 0.
  EXPECT_EQ(result.err,
            "e2a6(295) f3f6(245) g2h3(100) d5e6(100) e5g6(85) e5f7(85) e5d7(85) f3h3(40) c3d1(0) c3b5(0) c3b1(0) "
            "a2a3(0) e5g4(0) a2a4(0) e5c6(0) e5c4(0) d5d6(0) e5d3(0) e2f1(0) e2d3(0) e2c4(0) e2b5(0) g2g3(0) e2d1(0) "
            "d2e3(0) d2f4(0) d2g5(0) d2c1(0) h1g1(0) h1f1(0) a1b1(0) a1c1(0) a1d1(0) f3f4(0) f3f5(0) g2g4(0) f3e3(0) "
            "f3d3(0) f3g3(0) b2b3(0) f3g4(0) e1f1(0) e1d1(0) e1c1(0) e1g1(0) c3a4(-19) d2h6(-20) f3h5(-62) \r\n"
            "g2h3(0) d5e6(0) e5g6(0) e5f7(0) e5d7(0) e2a6(0) f3f6(0) f3h3(0) \r\n");
}

TEST_F(XBoardConsole, EvaluationReportsAndDump) {
  ProgramResult result =
      run("setboard 4k3/8/8/8/8/8/3PP3/4K2R w K - 0 20\n"
          "eval\n"
          "nnue 4k3/8/8/8/8/8/3PP3/4K2R w K - 0 1\n"
          "eval moves e1f1 e8d7\n"
          "dump\n"
          "quit\n");
  // "nnue" writes its score before the FEN it was given; "eval moves e1f1 e8d7" plays both moves
  // on the board, so dump shows the kings on f1 and d7, no castling right, halfmove count 2 and
  // move 21.
  EXPECT_EQ(result.out,
            "  +700  4k3/8/8/8/8/8/3PP3/4K2R w K - 0 1\n"
            "8/3k4/8/8/8/8/3PP3/5K1R w - - 2 21 \n"
            "Endgame:\r\n"
            "HC: 16180801527870166318\r\n"
            "Hangscore WHITE: 0\r\n"
            "Hangscore BLACK: 0\r\n"
            "BB Hanging WHITE: 0\r\n"
            "BB Hanging BLACK: 0\r\n"
            ". . . . . . . . \r\n"
            ". . . k . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . . . . . . \r\n"
            ". . . P P . . . \r\n"
            ". . . . . K . R \r\n"
            "\n");
  EXPECT_EQ(result.err,
            "Material      : 700, 0\r\n"
            "KingDanger    : 0, 0\r\n"
            "Eval: 700\r\n"
            "8/3k4/8/8/8/8/3PP3/5K1R w - - 2 21 \r\n"
            "Material      : 700, 0\r\n"
            "KingDanger    : 0, 0\r\n"
            "Eval: 700\r\n");
}

TEST_F(XBoardConsole, BookReportsClearhashAndTheToolCommands) {
  // The benchmark of "tests" takes seconds; its own tests run it at a smaller
  // depth. Here the tools meet files that are not there.
  ProgramResult result = run("book\nlbook\ndbook\nclearhash\nevaltest suite.epd x\nsolve wac.epd 1\nquit\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  // The directory holds no book and neither file, so each book command reports no moves, clearhash
  // writes nothing and both tools fail to load.
  EXPECT_EQ(result.err,
            "No moves in book !\r\nNo moves in book !\r\nNo moves in book !\r\n"
            "Kann Datei suite.epd nicht laden !\r\n"
            "Kann Datei wac.epd nicht laden !\r\n");
}

TEST_F(XBoardConsole, ConsoleWordsAreUnknownAfterXboard) {
  ProgramResult result =
      run("xboard\nperft 1\ntests\nmoves\nqsmoves\nevaltest f\nnnue\neval\nsolve f\nclearhash\nquit\n");
  // In XBoard mode each console word gets an error line on stdout, nnue and eval included, and the
  // error stream stays empty.
  EXPECT_EQ(result.out,
            "Error (unknown command): perft\nError (unknown command): tests\nError (unknown command): moves\n"
            "Error (unknown command): qsmoves\nError (unknown command): evaltest\nError (unknown command): nnue\n"
            "Error (unknown command): eval\nError (unknown command): solve\nError (unknown command): clearhash\n");
  EXPECT_EQ(result.err, "");
}

// The engine's own move in console mode: the limits first, thinking lines
// with depths and bound marks, the statistics before the move.
TEST_F(XBoardConsole, GoShowsLimitsThinkingLinesAndStatistics) {
  ChildProcess session(directory.path(), AVX2_PROGRAM, {"-xboard"});
  session.send("new");
  session.send("sd 4");
  session.send("go");
  ASSERT_TRUE(session.waitForPrefix("move "));
  session.send("quit");
  EXPECT_EQ(session.finish(), 0);
  // Per iteration: depth, a score or "#" with moves to mate, time, nodes, depth and selective
  // depth in brackets, the bound mark, the moves, and "!" for a final score.
  std::regex thinking(R"([ \d]\d( +-?\d+|    #-?\d+) +\d+ +\d+ \([ \d]\d/[ \d]\d\) [-+=] (\S+ )+!?)");
  std::vector<std::string> lines = session.lines();
  ASSERT_GE(lines.size(), 2u);
  // Every line before the move must be a thinking line; nothing else reaches stdout during the
  // search.
  for (size_t i = 0; i + 1 < lines.size(); i++) EXPECT_TRUE(std::regex_match(lines[i], thinking)) << lines[i];
  EXPECT_TRUE(lines.back().starts_with("move ")) << lines.back();
  std::regex limitsAndStatistics(
      R"(NNUE: [^\r]*\r\nThink limits: 4 ply, 5000 ms\r\n)"
      R"(time: \d+\.\d\ds totalNodes: +\d+\.000000  qNodes   : \d+\.\d%   NM-Nodes : \d+\.\d%   TB-Hits +\d+  nps : *\d+ kNodes\r\n)"
      R"(failHigh1: \d+\.\d%    TT-Hits: \d+\.\d%\r\n)"
      R"(BetaEfficency:\d+\.\d%\r\n)");
  EXPECT_TRUE(std::regex_match(session.errors(), limitsAndStatistics)) << session.errors();
}

// "Think limits" shows the policy of the game's searches: "time" does not
// touch the fixed time of "st", and analysis leaves the game's policy alone.
TEST_F(XBoardConsole, ThinkLimitsFollowStLevelTimeAndAnalysis) {
  ChildProcess session(directory.path(), AVX2_PROGRAM, {"-xboard"});
  session.send("new");
  session.send("sd 1");
  // Each round runs one search, then resets with new and sd 1. After st 5, "time 100" leaves 5000
  // ms; under the level, "time 30000" shows as 300000 ms; the analysis round writes no limits
  // line, and its go keeps the 2000 ms of st 2.
  for (const char* settings : {"st 5\ntime 100", "level 40 5 0\ntime 30000", "st 2\nanalyze\nexit"}) {
    session.send(settings);
    session.send("go");
    ASSERT_TRUE(session.waitForPrefix("move ")) << settings;
    session.send("new");
    session.send("sd 1");
  }
  session.send("quit");
  EXPECT_EQ(session.finish(), 0);
  std::regex limits(R"(Think limits: [^\r]*)");
  std::string errors = session.errors(), shown;
  for (std::sregex_iterator it(errors.begin(), errors.end(), limits), end; it != end; ++it) shown += it->str() + "\n";
  EXPECT_EQ(shown,
            "Think limits: 1 ply, 5000 ms\n"
            "Think limits: 1 ply, 300000 ms\n"
            "Think limits: 1 ply, 2000 ms\n");
}

}  // namespace
