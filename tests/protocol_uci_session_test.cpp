#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/game_history.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "support/book_file_builder.h"
#include "support/text_lines.h"
#include "support/uci_session.h"

namespace {

// Long enough for a search of depth 2 to end on any build, sanitizers
// included; the tests only rely on it to look at an engine that is done.
constexpr auto SEARCH_SETTLES = std::chrono::milliseconds(300);

void expectAllParse(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) EXPECT_TRUE(isUciOutputLine(line)) << "'" << line << "'";
}

// The "bestmove" line and the ponder move after it are legal in the game of
// `moves` from the start position.
void expectLegalBestMove(const std::string& line, const std::string& moves = "") {
  Board board;
  auto history = std::make_unique<GameHistory>(&board);
  applyMoveList(*history, moves);
  std::istringstream words(line);
  std::string bestmove, best, ponder, reply;
  words >> bestmove >> best >> ponder >> reply;
  ASSERT_EQ(bestmove, "bestmove") << line;
  Move move;
  ASSERT_TRUE(parseCoordinateMove(best, move) && isLegalMove(board, move)) << line;
  if (ponder.empty()) return;
  history->recordMove(move, true);
  EXPECT_EQ(ponder, "ponder") << line;
  EXPECT_TRUE(parseCoordinateMove(reply, move) && isLegalMove(board, move)) << line;
}

// The move of a "bestmove" line.
std::string bestMoveOf(const std::string& line) {
  std::istringstream words(line);
  std::string bestmove, move;
  words >> bestmove >> move;
  return move;
}

// A search result: the summary line directly before a legal "bestmove" line.
void expectResult(const std::vector<std::string>& lines, const std::string& moves = "") {
  expectAllParse(lines);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].rfind("info depth ", 0), 0u) << lines[lines.size() - 2];
  expectLegalBestMove(lines.back(), moves);
}

TEST(UciSearchControl, IsReadyIsAnsweredWhileSearching) {
  UciSession session;
  session.send("go infinite");
  std::vector<std::string> beforeReady = session.exchange("isready", "readyok");
  ASSERT_FALSE(beforeReady.empty());
  EXPECT_EQ(beforeReady.back(), "readyok");
  EXPECT_EQ(countStartingWith(beforeReady, "bestmove"), 0);
  std::vector<std::string> result = session.exchange("stop", "bestmove");
  expectResult(result);
  EXPECT_EQ(session.quit().exitStatus, 0);
}

TEST(UciSearchControl, SearchesOnTheClockEndByThemselves) {
  const struct {
    const char* moves;
    const char* go;
  } cases[] = {
      {"", "go movetime 200"},
      {"", "go wtime 3000 btime 3000"},
      // Black to move: Black's clock of one second counts, not White's minute.
      {"e2e4", "go wtime 60000 btime 1000 winc 100 binc 100 movestogo 5"},
      {"e2e4 e7e5", "go"},
      {"", "go depth 3"},
  };
  UciSession session;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    session.send(std::string("position startpos moves ") + c.moves);
    expectResult(session.exchange(c.go, "bestmove"), c.moves);
  }
  EXPECT_EQ(session.quit().exitStatus, 0);
}

TEST(UciSearchControl, InfiniteAndMateSearchesHoldTheirMoveUntilStop) {
  UciSession session;
  for (const char* go : {"go infinite depth 2", "go mate 3 depth 2"}) {
    SCOPED_TRACE(go);
    session.send("position startpos");
    session.send(go);
    std::this_thread::sleep_for(SEARCH_SETTLES);
    std::vector<std::string> beforeReady = session.exchange("isready", "readyok");
    EXPECT_EQ(countStartingWith(beforeReady, "bestmove"), 0);
    EXPECT_EQ(countStartingWith(beforeReady, "info depth "), 0);
    std::vector<std::string> result = session.exchange("stop", "bestmove");
    expectResult(result);
  }
  ProgramResult end = session.quit();
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.exitStatus, 0);
}

TEST(UciSearchControl, CommandsThatStopASearchSendItsHeldMoveFirst) {
  UciSession session;
  session.send("go infinite depth 2");
  std::this_thread::sleep_for(SEARCH_SETTLES);
  // "position" stops the search: its move for White comes before anything else.
  session.send("position startpos moves e2e4");
  expectResult(session.exchange("go depth 1", "bestmove"));
  expectResult(session.process.readUntil("bestmove"), "e2e4");
  // "go" stops it too; the stopped search's move is played on the game.
  session.send("position startpos moves e2e4");
  session.send("go infinite");
  std::vector<std::string> stopped = session.exchange("go depth 1", "bestmove");
  expectResult(stopped, "e2e4");
  expectResult(session.process.readUntil("bestmove"), "e2e4 " + bestMoveOf(stopped.back()));
  EXPECT_EQ(session.quit().exitStatus, 0);
}

TEST(UciSearchControl, QuitEndsASearchWithItsMoveAndStatus0) {
  for (const char* go : {"go infinite", "go wtime 100000 btime 100000", "go infinite depth 2"}) {
    SCOPED_TRACE(go);
    UciSession session;
    session.send(go);
    ProgramResult end = session.quit();
    EXPECT_EQ(end.exitStatus, 0);
    expectResult(splitLines(end.out));
  }
}

TEST(UciSearchControl, EndOfInputEndsWithStatus1EvenWhileSearching) {
  for (const char* go : {"", "go infinite", "go ponder infinite", "go movetime 100000"}) {
    SCOPED_TRACE(go);
    UciSession session;
    session.send("isready");
    if (*go) session.send(go);
    session.process.closeInput();
    EXPECT_EQ(session.process.readLine(), "readyok");
    EXPECT_EQ(session.process.finish(), 1);
  }
}

// Input lines are read whole however long; lines beyond the limit are
// refused with a message on standard error and nothing else happens.
TEST(UciInput, LongLinesAreOneCommandAndOverlongOnesAreRefused) {
  std::string knightDance;
  for (int cycle = 0; cycle < 1000; cycle++) knightDance += "g1f3 g8f6 f3g1 f6g8 ";
  knightDance += "b1c3";  // 4001 plies: Black to move
  std::string overlong = "position startpos moves " + std::string(1 << 20, 'x');
  UciSession session;
  session.send("position startpos moves " + knightDance);
  session.send(overlong);
  expectResult(session.exchange("go depth 2", "bestmove"), knightDance);
  ProgramResult end = session.quit();
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(end.out, "");
  EXPECT_NE(end.err.find("Eingabezeile laenger als 1048576 Bytes ignoriert.\r\n"), std::string::npos) << end.err;
}

TEST(UciPonder, PonderhitSendsTheMoveOfAFinishedPonderSearchOnce) {
  UciSession session;
  session.send("position startpos moves e2e4");
  session.send("go ponder depth 2");
  std::this_thread::sleep_for(SEARCH_SETTLES);
  std::vector<std::string> beforeHit = session.exchange("isready", "readyok");
  EXPECT_EQ(beforeHit, std::vector<std::string>{"readyok"});
  expectResult(session.exchange("ponderhit", "bestmove"), "e2e4");
  session.send("ponderhit");
  EXPECT_EQ(session.exchange("isready", "readyok"), std::vector<std::string>{"readyok"});
  ProgramResult end = session.quit();
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.exitStatus, 0);
}

TEST(UciPonder, PonderhitDoesNotBlockTheInputLoop) {
  UciSession session;
  // An infinite ponder search stays infinite after "ponderhit": only "stop"
  // ends it, so the input loop must go on reading.
  session.send("go ponder infinite");
  session.send("ponderhit");
  std::vector<std::string> beforeReady = session.exchange("isready", "readyok");
  ASSERT_FALSE(beforeReady.empty());
  EXPECT_EQ(beforeReady.back(), "readyok");
  EXPECT_EQ(countStartingWith(beforeReady, "bestmove"), 0);
  expectResult(session.exchange("stop", "bestmove"));

  // On the clock the search ends by itself after "ponderhit"; "isready" is
  // answered before that.
  session.send("position startpos");
  session.send("go ponder wtime 20000 btime 20000");
  session.send("ponderhit");
  beforeReady = session.exchange("isready", "readyok");
  EXPECT_EQ(countStartingWith(beforeReady, "bestmove"), 0);
  expectResult(session.process.readUntil("bestmove"));
  EXPECT_EQ(session.quit().exitStatus, 0);
}

TEST(UciPonder, StopEndsAPonderSearchWithItsMove) {
  UciSession session;
  for (const char* go : {"go ponder wtime 100000 btime 100000", "go ponder infinite", "go ponder depth 1"}) {
    SCOPED_TRACE(go);
    session.send("position startpos");
    session.send(go);
    expectResult(session.exchange("stop", "bestmove"));
  }
  EXPECT_EQ(session.quit().exitStatus, 0);
}

TEST(UciPonder, QuitAndPositionAbandonAPonderSearch) {
  UciSession session;
  // Abandoned searches send no move: the first "bestmove" is Black's.
  session.send("go ponder infinite");
  session.send("position startpos moves d2d4");
  session.send("go ponder depth 1");
  session.send("position startpos moves g1f3");
  expectResult(session.exchange("go depth 1", "bestmove"), "g1f3");
  session.send("go ponder infinite");
  ProgramResult end = session.quit();
  EXPECT_EQ(end.exitStatus, 0);
  // Search reports may come, a result does not.
  std::vector<std::string> rest = splitLines(end.out);
  expectAllParse(rest);
  EXPECT_EQ(countStartingWith(rest, "info depth "), 0);
  EXPECT_EQ(countStartingWith(rest, "bestmove"), 0);
}

// Start and stop a thousand times in one run, with bursts of "isready"
// while searching: every line is a UCI line and every search ends with
// exactly one summary and one "bestmove".
TEST(UciStress, EveryGoGetsExactlyOneBestMove) {
  constexpr int SEARCHES = 1000;
  constexpr int BURST_EVERY = 50;
  constexpr int BURST_LENGTH = 40;
  UciSession session;
  int readyRequests = 0;
  std::string input;
  for (int i = 0; i < SEARCHES; i++) {
    // Each search plays its move on the game; a new game keeps it from ending.
    input += "position startpos\n";
    input += i % 2 ? "go infinite\n" : "go ponder infinite\n";
    if (i % BURST_EVERY == 0) {
      for (int k = 0; k < BURST_LENGTH; k++) input += "isready\n";
      readyRequests += BURST_LENGTH;
    }
    input += "stop\n";
  }
  input.pop_back();
  session.send(input);
  ProgramResult end = session.quit();
  EXPECT_EQ(end.exitStatus, 0);
  std::vector<std::string> lines = splitLines(end.out);
  expectAllParse(lines);
  EXPECT_EQ(countStartingWith(lines, "readyok"), readyRequests);
  EXPECT_EQ(countStartingWith(lines, "bestmove"), SEARCHES);
  EXPECT_EQ(countStartingWith(lines, "info depth "), SEARCHES);
  // Each summary line is followed by its "bestmove" line, or by a "readyok"
  // that came in between.
  for (size_t i = 0; i + 1 < lines.size(); i++) {
    if (lines[i].rfind("info depth ", 0) != 0) continue;
    size_t next = i + 1;
    while (next < lines.size() && lines[next] == "readyok") next++;
    ASSERT_LT(next, lines.size());
    EXPECT_EQ(lines[next].rfind("bestmove ", 0), 0u) << lines[next];
  }
}

TEST(UciBook, BookMovesArePlayedOutsideAnalysisOnly) {
  Board start;
  start.setFen(START_FEN);
  std::string book = BookFileBuilder(64).add(keyAfter(start, "a2a3"), 100, 0).bytes();
  UciSession session("", AVX2_PROGRAM, {{"orvane.book", book}});
  std::vector<std::string> bookResult = session.exchange("go depth 3 movetime 600000", "bestmove");
  EXPECT_EQ(bookResult.back(), "bestmove a2a3");
  EXPECT_EQ(countStartingWith(bookResult, "info time "), 0);

  session.send("position startpos");
  session.send("go infinite depth 3");
  std::this_thread::sleep_for(SEARCH_SETTLES);
  std::vector<std::string> analysis = session.exchange("stop", "bestmove");
  expectResult(analysis);
  EXPECT_NE(analysis.back(), "bestmove a2a3");
  EXPECT_GT(countStartingWith(analysis, "info time "), 0);
  EXPECT_EQ(session.quit().exitStatus, 0);
}

}  // namespace
