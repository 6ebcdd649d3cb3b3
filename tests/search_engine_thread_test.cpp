#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "board/move_text.h"
#include "board/movegen.h"
#include "search/engine.h"
#include "support/engine_waits.h"
#include "support/move_strings.h"
#include "support/search_fixture.h"

namespace {

constexpr int RACE_ROUNDS = 1000;

// Start and stop through the Engine interface, the way the front ends drive
// it: a search is requested with a command, stopped, or turned from a ponder
// search into a normal one.
class EngineThreadTest : public SearchTest {
 protected:
  void startSearch(int32_t command) {
    engine->command = command;
    engine->start();
  }

  // Waits until the search thread runs a move decision.
  void waitUntilSearching() { EXPECT_TRUE(waitUntilThreadSearches(*engine)) << "the thread never searched"; }

  int historyCount() {
    std::lock_guard lock(engine->searchLock);
    return engine->history->count;
  }
};

TEST_F(EngineThreadTest, EveryStoppedSearchSendsExactlyOneMove) {
  for (int round = 1; round <= RACE_ROUNDS; round++) {
    setPosition(START_FEN);
    startSearch(COMMAND_NORMAL);
    engine->stop();
    ASSERT_EQ(protocol.bestMoveCount(), round);
  }
}

TEST_F(EngineThreadTest, AStoppedPonderSearchSendsNoMove) {
  for (int round = 1; round <= RACE_ROUNDS; round++) {
    startSearch(COMMAND_PONDER);
    engine->stop();
    ASSERT_EQ(protocol.bestMoveCount(), 0);
  }
  EXPECT_EQ(historyCount(), 0);
}

TEST_F(EngineThreadTest, AnAbandonedSearchSendsNoMoveAndLeavesTheGameAlone) {
  for (int round = 1; round <= RACE_ROUNDS; round++) {
    setPosition(START_FEN);
    startSearch(round % 2 == 0 ? COMMAND_NORMAL : COMMAND_PONDER);
    engine->abandon();
    ASSERT_EQ(protocol.bestMoveCount(), 0);
    ASSERT_EQ(historyCount(), 0);
    ASSERT_EQ(engine->command, COMMAND_NORMAL);
  }
  // Abandoning an idle engine leaves the next search alone.
  engine->abandon();
  engine->maxDepth = 2;
  startSearch(COMMAND_NORMAL);
  ASSERT_TRUE(protocol.waitForBestMoves(1));
}

TEST_F(EngineThreadTest, APonderSearchTurnedNormalAndStoppedSendsItsMove) {
  for (int round = 1; round <= RACE_ROUNDS; round++) {
    setPosition(START_FEN);
    startSearch(COMMAND_PONDER);
    engine->command = COMMAND_NORMAL;  // UCI "stop" ends a ponder search with its move
    engine->stop();
    ASSERT_EQ(protocol.bestMoveCount(), round);
  }
}

TEST_F(EngineThreadTest, APonderSearchReplacedByANewPositionSendsOnlyTheNewMove) {
  for (int round = 1; round <= RACE_ROUNDS / 10; round++) {
    startSearch(COMMAND_PONDER);
    engine->stop();
    {
      std::lock_guard lock(engine->searchLock);
      setPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    }
    engine->maxDepth = 2;
    startSearch(COMMAND_NORMAL);
    ASSERT_TRUE(protocol.waitForBestMoves(round));
    engine->stop();
    ASSERT_EQ(protocol.bestMoveCount(), round);
  }
}

TEST_F(EngineThreadTest, AFinishedPonderSearchWaitsForThePonderHit) {
  for (int round = 1; round <= RACE_ROUNDS / 10; round++) {
    setPosition(START_FEN);
    engine->maxDepth = 2;
    startSearch(COMMAND_PONDER);
    engine->ponderHit();
    ASSERT_EQ(protocol.bestMoveCount(), round);
  }
}

TEST_F(EngineThreadTest, StartingWhileASearchRunsStopsItFirst) {
  startSearch(COMMAND_NORMAL);
  startSearch(COMMAND_NORMAL);
  engine->stop();
  EXPECT_EQ(protocol.bestMoveCount(), 2);
  engine->stop();
  EXPECT_EQ(protocol.bestMoveCount(), 2);
}

TEST_F(EngineThreadTest, AnEmptyLineFallsBackToTheFirstLegalMove) {
  // The clock is up before the first node: no line at all.
  protocol.fixedController.setTime(-1);
  useController(protocol.fixedController);
  startSearch(COMMAND_NORMAL);
  ASSERT_TRUE(protocol.waitForBestMoves(1));
  engine->stop();
  std::string firstMove = generatedMoves(START_FEN).substr(0, 4);
  EXPECT_EQ(protocol.linesStartingWith("bestmove"), std::vector<std::string>{"bestmove " + firstMove});
  EXPECT_EQ(historyCount(), 1);
}

// Pondering on its own after a move: the expected reply is played for the
// ponder search and taken back when the search is abandoned, so the root
// always equals the game.
class OwnPonderTest : public EngineThreadTest {
 protected:
  void SetUp() override {
    EngineThreadTest::SetUp();
    protocol.mayPonder = true;
    protocol.ponder = true;
    engine->maxDepth = 3;
    setPosition(START_FEN);
  }

  // Plays the engine's move; the thread then ponders on the expected reply.
  Move playMoveAndPonder() {
    startSearch(COMMAND_NORMAL);
    EXPECT_TRUE(protocol.waitForBestMoves(1));
    waitUntilSearching();
    return engine->ponderMove;
  }
};

TEST_F(OwnPonderTest, AnAbandonedPonderSearchTakesTheReplyBack) {
  Move reply = playMoveAndPonder();
  ASSERT_NE(reply, NO_MOVE);
  engine->stop();
  std::lock_guard lock(engine->searchLock);
  EXPECT_EQ(engine->history->count, 1);
  EXPECT_EQ(engine->command, COMMAND_NORMAL);
  EXPECT_EQ(engine->rootBoard->hash, engine->history->entries[0].hashAfter);
  Move played = engine->history->entries[0].move;
  EXPECT_EQ(protocol.linesStartingWith("bestmove")[0],
            "bestmove " + moveToText(played) + " ponder " + moveToText(reply));
}

TEST_F(OwnPonderTest, APonderHitKeepsTheReplyAndPlaysTheNextMove) {
  Move reply = playMoveAndPonder();
  ASSERT_NE(reply, NO_MOVE);
  engine->ponderHit();
  ASSERT_TRUE(protocol.waitForBestMoves(2));
  engine->stop();
  std::lock_guard lock(engine->searchLock);
  EXPECT_EQ(engine->history->count, 3);
  EXPECT_EQ(engine->history->entries[1].move, reply);
  EXPECT_EQ(engine->history->entries[1].engineMove, 0);
  EXPECT_EQ(engine->history->entries[2].engineMove, 1);
}

// A ponder hit makes the reply a game move, even when the search that goes
// on from it is then abandoned. The clock policy never ends a ponder search,
// and after the hit it allows seconds.
TEST_F(OwnPonderTest, AbandoningTheSearchAfterAPonderHitKeepsTheReply) {
  engine->maxDepth = DEFAULT_MAX_DEPTH;
  useController(protocol.dynamicController);
  protocol.dynamicController.setTime(600000);
  engine->ponderMove = moveOf("e2e4");
  startSearch(COMMAND_PONDER);
  waitUntilSearching();
  engine->command = COMMAND_NORMAL;  // the hit, without waiting for the move
  engine->abandon();
  EXPECT_EQ(protocol.bestMoveCount(), 0);
  std::lock_guard lock(engine->searchLock);
  ASSERT_EQ(engine->history->count, 1);
  EXPECT_EQ(engine->history->entries[0].move, moveOf("e2e4"));
}

// The expected reply mates the engine: the ponder search finds no move and
// waits; the hit puts the mate on the board, and only then is it reported.
TEST_F(OwnPonderTest, APonderHitOnAFinishedGameReportsTheResult) {
  setPosition("8/8/8/8/8/6q1/P4k2/7K w - - 0 20");
  Move reply = playMoveAndPonder();
  ASSERT_NE(reply, NO_MOVE);
  EXPECT_TRUE(protocol.linesStartingWith("result").empty());
  engine->ponderHit();
  EXPECT_EQ(protocol.linesStartingWith("result"), std::vector<std::string>{"result 5"});
  EXPECT_EQ(protocol.bestMoveCount(), 1);
  std::lock_guard lock(engine->searchLock);
  EXPECT_EQ(engine->history->count, 2);
  EXPECT_EQ(gameStatus(*engine->rootBoard), GameStatus::MATE_BY_BLACK);
}

TEST_F(OwnPonderTest, AStopDuringTheMoveMeansNoPondering) {
  engine->maxDepth = DEFAULT_MAX_DEPTH;
  for (int round = 1; round <= RACE_ROUNDS / 10; round++) {
    setPosition(START_FEN);
    startSearch(COMMAND_NORMAL);
    engine->stop();
    ASSERT_EQ(protocol.bestMoveCount(), round);
    std::lock_guard lock(engine->searchLock);
    ASSERT_EQ(engine->history->count, 1);
    ASSERT_EQ(engine->command, COMMAND_NORMAL);
  }
}

TEST_F(OwnPonderTest, AnIllegalExpectedReplyIsNeverPlayed) {
  engine->ponderMove = moveOf("e2e5");
  startSearch(COMMAND_PONDER);
  engine->stop();
  EXPECT_EQ(protocol.bestMoveCount(), 0);
  EXPECT_EQ(historyCount(), 0);
}

}  // namespace
