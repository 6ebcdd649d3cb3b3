/*
 * Drives an XBoardGUI in this process, one command at a time through handleCommand, and reads the
 * state it leaves: which of its three time controllers the engine uses, their settings, movesToGo
 * and increment, the force and ponder flags, and the board and its hash. Tests that start a search
 * first wait until its thread searches, so the commands that follow meet a running search.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/zobrist.h"
#include "config/params.h"
#include "protocol/xboard_gui.h"
#include "search/engine.h"
#include "search/transposition_table.h"
#include "support/engine_waits.h"
#include "support/global_network_scope.h"

namespace {

// The front end driven command by command in this process, for the state
// its commands leave behind. It is in XBoard mode with thinking lines off,
// so it writes nothing but its replies.
class XBoardFrontEnd : public testing::Test {
 protected:
  void SetUp() override {
    registerParameters();
    loadGeneratedNetworkGlobally();
    transpositionTable.clear();
    gui = std::make_unique<XBoardGUI>();
    send("xboard");
    send("nopost");
  }

  // The front end is destroyed first, ending any search it started, before the parameters are
  // registered again; gui, declared after networkScope, is also destroyed before it.
  void TearDown() override {
    gui.reset();
    registerParameters();
  }

  // Every command sent here must return true, bad setboards and illegal moves included.
  void send(const std::string& line) { ASSERT_TRUE(gui->handleCommand(line)) << line; }
  Engine& engine() { return *gui->engine; }
  Board& board() { return *gui->board; }

  void waitUntilSearching() { EXPECT_TRUE(waitUntilThreadSearches(engine())) << "the thread never searched"; }

  GlobalNetworkScope networkScope;
  std::unique_ptr<XBoardGUI> gui;
};

TEST_F(XBoardFrontEnd, StartsInForceModeOnTheClockPolicyWithTheDefaultIncrement) {
  EXPECT_TRUE(gui->forceMode);
  EXPECT_EQ(engine().timeController, &gui->dynamicController);
  EXPECT_EQ(gui->increment(), 10000);
  EXPECT_EQ(gui->movesToGo(), 0);
  EXPECT_FALSE(gui->ponder);
}

TEST_F(XBoardFrontEnd, LevelSetsTheClockPolicyAndMovesToGo) {
  send("st 5");
  send("level 40 5 0");
  // "time" counts hundredths of a second, so 30000 is 300000 ms, equal to the level's 5 minutes;
  // the level also replaces the fixed policy of st 5.
  send("time 30000");
  EXPECT_EQ(engine().timeController, &gui->dynamicController);
  EXPECT_EQ(gui->dynamicController.movesPerControl, 40);
  EXPECT_EQ(gui->dynamicController.controlTime, 300000);
  EXPECT_EQ(gui->dynamicController.getTime(), 300000);
  EXPECT_EQ(gui->increment(), 0);
  EXPECT_EQ(gui->movesToGo(), 40);
  send("force");
  for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6"}) send(move);
  // Four plies make two moves: 40 - 2 = 38.
  EXPECT_EQ(gui->movesToGo(), 38);

  // "2:30" is minutes and seconds, so 150000 ms; the increment is in seconds; 0 moves per control
  // gives movesToGo 0.
  send("level 0 2:30 12");
  EXPECT_EQ(gui->dynamicController.controlTime, 150000);
  EXPECT_EQ(gui->increment(), 12000);
  EXPECT_EQ(gui->movesToGo(), 0);
}

TEST_F(XBoardFrontEnd, MovesToGoCountsFromTheLevelsMoveAndStartsAgainEachControl) {
  send("setboard 4k3/8/8/8/8/8/8/4K2R w - - 0 11");
  send("level 40 5 0");
  struct Case {
    const char* fen;
    int32_t movesToGo;
  };
  // Moves played are counted in uint32: before the level's move they wrap.
  for (Case c : {Case{"4k3/8/8/8/8/8/8/4K2R w - - 0 21", 30}, Case{"4k3/8/8/8/8/8/8/4K2R b - - 0 50", 1},
                 Case{"4k3/8/8/8/8/8/8/4K2R w - - 0 51", 40}, Case{"4k3/8/8/8/8/8/8/4K2R w - - 0 5", 30}}) {
    send(std::string("setboard ") + c.fen);
    EXPECT_EQ(gui->movesToGo(), c.movesToGo) << c.fen;
  }
}

// After "st" the clock does not replace the fixed time per move.
TEST_F(XBoardFrontEnd, TimeSetsTheClockPolicyOnly) {
  send("st 5");
  send("time 100");
  EXPECT_EQ(engine().timeController, &gui->fixedController);
  EXPECT_EQ(gui->fixedController.getTime(), 5000);
  // The fixed policy keeps its 5000 ms, while 100 hundredths, 1000 ms, go to the dynamic one.
  EXPECT_EQ(gui->dynamicController.getTime(), 1000);
}

// Analysis searches without a time limit and leaves the game's policy and
// its settings as they were.
TEST_F(XBoardFrontEnd, AnalysisRunsUnlimitedAndLeavesTheGamesPolicyAlone) {
  struct Case {
    const char* setting;
    TimeController& policy;
  };
  // Each case holds a reference to the controller its setting selects, so the checks after exit
  // look at that very object.
  for (Case c : {Case{"st 1", gui->fixedController}, Case{"level 40 5 0", gui->dynamicController}}) {
    send(c.setting);
    TimeController& policy = c.policy;
    int64_t time = policy.getTime();
    send("analyze");
    EXPECT_EQ(engine().timeController, &gui->unlimitedController) << c.setting;
    waitUntilSearching();
    send("exit");
    EXPECT_EQ(engine().timeController, &policy) << c.setting;
    EXPECT_EQ(policy.getTime(), time) << c.setting;
  }
  EXPECT_EQ(gui->dynamicController.movesPerControl, 40);
  EXPECT_EQ(gui->dynamicController.controlTime, 300000);
}

TEST_F(XBoardFrontEnd, TimeAndLevelDuringASearchDoNotStopIt) {
  send("analyze");
  waitUntilSearching();
  send("level 30 2 1");
  send("time 4000");
  send("otim 4000");
  // level and time change the dynamic controller while analysis goes on unlimited, running as a
  // ponder command; on exit the engine returns to that controller with the level's 30 moves.
  EXPECT_EQ(engine().threadState, THREAD_SEARCHING);
  EXPECT_EQ(engine().command, COMMAND_PONDER);
  EXPECT_EQ(gui->dynamicController.movesPerControl, 30);
  EXPECT_EQ(gui->dynamicController.getTime(), 40000);
  EXPECT_EQ(engine().timeController, &gui->unlimitedController);
  send("exit");
  EXPECT_EQ(engine().timeController, &gui->dynamicController);
  EXPECT_EQ(gui->movesToGo(), 30);
}

TEST_F(XBoardFrontEnd, NewResetsTheDepthLimitAndTheGame) {
  send("sd 3");
  EXPECT_EQ(engine().maxDepth, 3);
  send("force");
  send("e2e4");
  send("new");
  // new restores the default depth, empties the history and leaves force mode; toFen ends with a
  // space.
  EXPECT_EQ(engine().maxDepth, DEFAULT_MAX_DEPTH);
  EXPECT_EQ(engine().history->count, 0);
  EXPECT_FALSE(gui->forceMode);
  EXPECT_EQ(board().toFen(), std::string(START_FEN) + " ");
}

TEST_F(XBoardFrontEnd, WhiteAndBlackSetTheSideToMoveAndClearTheEnPassantSquare) {
  struct Case {
    const char* fen;
    const char* command;
    const char* expected;
  };
  // Passing the turn adds a ply; the hash follows the position.
  for (Case c : {Case{"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", "black",
                      "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
                 Case{"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", "white",
                      "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3"},
                 Case{"rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 3", "white",
                      "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR w KQkq - 0 4"},
                 Case{"4k3/8/8/8/8/8/8/4K2R b - - 0 30", "black", "4k3/8/8/8/8/8/8/4K2R b - - 0 30"}}) {
    // In the third case Black passes, so move 3 becomes 4; in the last, the side already to move
    // is chosen and nothing changes. The hash must equal one computed afresh from the expected
    // FEN.
    send(std::string("setboard ") + c.fen);
    send(c.command);
    Board expected;
    ASSERT_TRUE(expected.setFen(c.expected));
    EXPECT_EQ(board().toFen(), expected.toFen()) << c.fen << ' ' << c.command;
    EXPECT_EQ(board().epSquare, NO_SQUARE);
    EXPECT_EQ(board().hash, expected.hash) << c.fen << ' ' << c.command;
  }
}

TEST_F(XBoardFrontEnd, AFailedSetboardKeepsThePosition) {
  send("setboard 4k3/8/8/8/8/8/8/4K2R w - - 0 20");
  uint64_t hash = board().hash;
  // A missing FEN, a cut one, an unknown piece letter and a board without kings each leave hash
  // and FEN as they were.
  for (const char* bad : {"setboard", "setboard 4k3/8/8/8 w", "setboard 4k3/8/8/8/8/8/8/4K2X w - - 0 1",
                          "setboard 8/8/8/8/8/8/8/8 w - - 0 1"}) {
    send(bad);
    EXPECT_EQ(board().hash, hash) << bad;
    EXPECT_EQ(board().toFen(), "4k3/8/8/8/8/8/8/4K2R w - - 0 20 ") << bad;
  }
}

TEST_F(XBoardFrontEnd, HardAndEasySwitchPonderingAndPonderSwitchesThePermission) {
  send("hard");
  EXPECT_TRUE(gui->ponder);
  send("easy");
  EXPECT_FALSE(gui->ponder);
  send("ponder off");
  EXPECT_FALSE(gui->ponderEnabled());
  send("ponder on");
  EXPECT_TRUE(gui->ponderEnabled());
  // Analysis turns the permission off and exit turns it back on; hard and easy act on the other
  // flag.
  send("analyze");
  EXPECT_FALSE(gui->ponderEnabled());
  send("exit");
  EXPECT_TRUE(gui->ponderEnabled());
}

TEST_F(XBoardFrontEnd, QuitEndsTheInputLoop) { EXPECT_FALSE(gui->handleCommand("quit")); }

// Found by fuzzing ("new", "go", then the end of the input): the front end
// was destroyed while its engine was thinking, and the search thread sent
// its move through the half-destroyed object. The destructor now ends the
// search first, without a move.
TEST_F(XBoardFrontEnd, DestroyedWhileThinkingEndsTheSearchWithoutAMove) {
  send("new");
  send("st 100");
  send("go");
  waitUntilSearching();
  // Anything the search thread printed during the destruction would land in the captured stdout.
  testing::internal::CaptureStdout();
  gui.reset();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
