/*
 * Runs the built program as a child process in XBoard mode and checks its replies, its board and
 * its learn file. Whole-input runs compare stdout exactly. Live sessions send commands one by one
 * and use ping and pong through sync to know every earlier command was handled; they read the
 * engine's board from the FEN line of dump. Expected positions come from playing the same move
 * texts on a local Board with positionAfter, so each check compares two FENs. The last tests read
 * the learn book the program writes on quit and find a position's slot from its hash.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "board/game_history.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "book/learning.h"
#include "support/child_process.h"
#include "support/engine_directory.h"
#include "support/file_contents.h"
#include "support/little_endian.h"
#include "support/move_strings.h"
#include "support/program_run.h"
#include "support/text_lines.h"

namespace {

// An XBoard thinking line: depth, score, time, nodes and at least one move, each followed by a
// space, with an optional final "!"; unlike console mode it has no bracketed depths or bound mark.
const std::regex THINKING_LINE(R"([ \d]\d +-?\d+ +\d+ +\d+ (\S+ )+!?)");
const std::regex FEN_LINE(R"([1-8pnbrqkPNBRQK/]+ [wb] \S+ \S+ \d+ \d+ )");

bool isThinkingLine(const std::string& line) { return std::regex_match(line, THINKING_LINE); }

std::unique_ptr<Board> positionAfter(const std::string& fen, const std::string& moves) {
  auto board = std::make_unique<Board>();
  EXPECT_TRUE(board->setFen(fen)) << fen;
  // Move texts are split on spaces and played in order on the board read from fen.
  for (const std::string& text : words(moves)) playLegalMove(*board, text);
  return board;
}

std::string fenAfter(const std::string& fen, const std::string& moves) { return positionAfter(fen, moves)->toFen(); }

// A legal move of the position other than `avoid`.
std::string anotherMove(const std::string& fen, const std::string& moves, const std::string& avoid) {
  std::unique_ptr<Board> board = positionAfter(fen, moves);
  MoveList list{};
  generateMoves(*board, list);
  // This is the first generated move whose text differs from avoid, or the empty text if there is
  // none.
  for (int i = 0; i < list.count; i++)
    if (moveToText(list.moves[i]) != avoid) return moveToText(list.moves[i]);
  return "";
}

// The built program in XBoard mode, in a directory whose orvane.ini names
// the shipped network.
class XBoardTranscript : public testing::Test {
 protected:
  ProgramResult run(const std::string& input) {
    return runProgramIn(directory.path(), AVX2_PROGRAM, {"-xboard"}, input);
  }

  // A conversation after "xboard".
  std::unique_ptr<ChildProcess> start() {
    // Sends "xboard" at once, so every later command meets XBoard mode.
    auto session = std::make_unique<ChildProcess>(directory.path(), AVX2_PROGRAM, std::vector<std::string>{"-xboard"});
    session->send("xboard");
    return session;
  }

  // Sends "ping n" and waits for "pong n": every earlier command has been
  // handled. Returns the output lines after the last one read and before the
  // pong; nothing when the pong does not come.
  std::vector<std::string> sync(ChildProcess& session) {
    // Each call uses a new number, so the answer to an earlier ping cannot end this wait.
    std::string pong = "pong " + std::to_string(++pings);
    session.send("ping " + std::to_string(pings));
    std::vector<std::string> lines = session.readUntil([&](const std::string& line) { return line == pong; });
    // An empty result also means no pong arrived, so a caller comparing lines fails either way.
    if (lines.empty() || lines.back() != pong) return {};
    lines.pop_back();
    return lines;
  }

  // The FEN line of "dump".
  std::string dumpedFen(ChildProcess& session) {
    session.send("dump");
    // dump writes several lines; the first that looks like a FEN is the board, and "no FEN" makes
    // a comparison fail with a readable value.
    for (const std::string& line : sync(session))
      if (std::regex_match(line, FEN_LINE)) return line;
    return "no FEN";
  }

  // The move of the next "move" line.
  static std::string nextMove(ChildProcess& session) {
    std::optional<std::string> line = session.waitForPrefix("move ");
    return line ? line->substr(5) : "no move";
  }

  // Lets the engine think on its own move for long and waits until it reports.
  static void thinkLong(ChildProcess& session) {
    // st 100 gives the search enough time to still be running when the test's next command
    // arrives.
    session.send("st 100");
    session.send("go");
    ASSERT_TRUE(session.waitFor(isThinkingLine));
  }

  EngineDirectory directory;
  int pings = 0;
};

TEST_F(XBoardTranscript, AnswersProtocolCommandsExactly) {
  ProgramResult result =
      run("xboard\nprotover 2\nprotover 1\nping 7\nusermove e2e4\ncomputer\nname Fairy-Max\nrating 2000 1500\n"
          "variant suicide\naccepted setboard\nrejected usermove\nrandom\ndraw\notim 100\nhint\nnew\nmove e4\n"
          "quit\r\nquit\n");
  EXPECT_EQ(result.exitStatus, 0);
  // Only protover 2 and ping are answered on success; the other accepted commands, hint before any
  // search included, write nothing. "quit" followed by CR is not the word quit, so it is refused
  // with its CR echoed, and the plain quit ends the run.
  EXPECT_EQ(result.out,
            "feature setboard=1 colors=0\n"
            "pong 7\n"
            "Error (unknown command): usermove\n"
            "Error (unknown command): computer\n"
            "Error (unknown command): name\n"
            "Error (unknown command): rating\n"
            "Error (Variant not supported): suicide\n"
            "Error (unknown command): move\n"
            "Error (unknown command): quit\r\n");
}

// Force mode records moves, coordinate and SAN; an illegal one is answered
// and the game goes on.
TEST_F(XBoardTranscript, ForceModeRecordsMovesAndAnswersIllegalOnes) {
  auto session = start();
  // After e2e4, "move e5" and "move Nf3" are SAN and accepted, e2e5 is illegal, "move O-O" is
  // illegal for Black here and its check writes e8g8 to the error stream, "move Zz9" is not read
  // as a move at all, and e1e1 is illegal.
  for (const char* command : {"new", "force", "e2e4", "move e5", "e2e5", "move Nf3", "move O-O", "move Zz9", "e1e1"})
    session->send(command);
  EXPECT_EQ(sync(*session), (std::vector<std::string>{"Illegal move: e2e5", "Illegal move: O-O",
                                                      "Error (unknown command): move", "Illegal move: e1e1"}));
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, "e2e4 e7e5 g1f3"));
  session->send("quit");
  EXPECT_EQ(session->finish(), 0);
  EXPECT_NE(session->errors().find("Error: Validity check failed for :e8g8\r\n"), std::string::npos);
}

TEST_F(XBoardTranscript, UndoAndRemoveTakeMovesBack) {
  auto session = start();
  for (const char* command : {"new", "force", "e2e4", "e7e5", "g1f3", "undo"}) session->send(command);
  // undo takes back one ply and remove takes back two; at the start position both leave the board
  // as it is.
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, "e2e4 e7e5"));
  session->send("remove");
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, ""));
  session->send("remove");
  session->send("undo");
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, ""));
}

TEST_F(XBoardTranscript, SetboardTakesAGoodPositionAndRefusesABadOne) {
  const std::string fen = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 20";
  auto session = start();
  for (const char* command : {"new", "force", "e2e4"}) session->send(command);
  session->send("setboard " + fen);
  EXPECT_EQ(dumpedFen(*session), fenAfter(fen, ""));
  session->send("setboard r3k2r/8/8/8/8/8/8/R3K2X w KQkq - 0 20");
  // The bad position is refused with a message to the user, and the board is kept.
  EXPECT_EQ(sync(*session), std::vector<std::string>{"tellusererror Illegal position"});
  EXPECT_EQ(dumpedFen(*session), fenAfter(fen, ""));
  // The game record was kept: a take-back returns to the old game.
  session->send("undo");
  // Only the e2e4 of the old game was left to take back, so undo lands on the start position.
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, ""));
}

TEST_F(XBoardTranscript, TheEngineRepliesToTheUsersMove) {
  auto session = start();
  // new ends force mode, so the user's e2e4 is answered by a depth-3 search.
  for (const char* command : {"new", "sd 3", "e2e4"}) session->send(command);
  std::string reply = nextMove(*session);
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, "e2e4 " + reply));
  session->send("e2e5");
  session->send("e1e3");
  // e2e5 is illegal now that the pawn stands on e4, and e1e3 is no king move; neither changes the
  // game.
  EXPECT_EQ(sync(*session), (std::vector<std::string>{"Illegal move: e2e5", "Illegal move: e1e3"}));
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, "e2e4 " + reply));
}

TEST_F(XBoardTranscript, MoveNowEndsTheSearchWithItsMoveAndMovesWaitForIt) {
  auto session = start();
  session->send("new");
  thinkLong(*session);
  session->send("e7e5");
  // During the engine's own search a user move is refused; "?" then ends the search with its best
  // move so far.
  ASSERT_TRUE(session->waitForPrefix("Error (it's not your turn to move ): e7e5"));
  session->send("?");
  std::string move = nextMove(*session);
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, move));
  EXPECT_EQ(countStartingWith(session->lines(), "move "), 1);
}

// A search of the old game must not send a move into the next one.
TEST_F(XBoardTranscript, NewForceResultAndQuitEndTheEnginesSearchWithoutAMove) {
  // Each command gets a fresh session; only quit ends the process, and the others are followed by
  // dump, which must show the start position with no move made.
  for (const char* command : {"new", "force", "result 1/2-1/2 {agreed}", "quit"}) {
    auto session = start();
    session->send("new");
    thinkLong(*session);
    session->send(command);
    if (std::string(command) == "quit") {
      EXPECT_EQ(session->finish(), 0);
    } else {
      EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, "")) << command;
    }
    EXPECT_EQ(countStartingWith(session->lines(), "move "), 0) << command;
  }
}

// With pondering on, the engine plays the expected reply on its board while
// it thinks; after a hit and after a miss "dump" shows the game as played.
TEST_F(XBoardTranscript, PonderHitAndMissKeepTheRealGame) {
  auto session = start();
  // hard turns pondering on, so after its reply the engine thinks on the move that hint reports;
  // playing that move is the hit.
  for (const char* command : {"new", "hard", "st 1", "e2e4"}) session->send(command);
  std::string game = "e2e4 " + nextMove(*session);
  session->send("hint");
  std::optional<std::string> hint = session->waitForPrefix("Hint: ");
  ASSERT_TRUE(hint);
  std::string expected = hint->substr(6);
  session->send(expected);  // the hit
  game += " " + expected + " " + nextMove(*session);
  session->send("hint");
  hint = session->waitForPrefix("Hint: ");
  ASSERT_TRUE(hint);
  std::string other = anotherMove(START_FEN, game, hint->substr(6));
  session->send(other);  // the miss
  game += " " + other + " " + nextMove(*session);
  // easy stops pondering, so dump shows the game and not a pondered reply.
  session->send("easy");
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, game));
  // One reply per user move, three in all, and no refusals.
  EXPECT_EQ(countStartingWith(session->lines(), "move "), 3);
  EXPECT_EQ(countStartingWith(session->lines(), "Illegal"), 0);
  EXPECT_EQ(countStartingWith(session->lines(), "Error"), 0);
}

TEST_F(XBoardTranscript, RemoveWhilePonderingTakesBackTheLastTwoMoves) {
  auto session = start();
  for (const char* command : {"new", "hard", "st 1", "e2e4"}) session->send(command);
  std::string reply = nextMove(*session);
  session->send("hint");
  ASSERT_TRUE(session->waitForPrefix("Hint: "));
  // remove takes back the engine's reply and the user's e2e4 while the ponder search runs.
  session->send("remove");
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, ""));
  session->send("e2e4");
  reply = nextMove(*session);
  session->send("easy");
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, "e2e4 " + reply));
}

TEST_F(XBoardTranscript, AnalysisFollowsTheMovesAndNeverMoves) {
  auto session = start();
  for (const char* command : {"new", "force", "analyze"}) session->send(command);
  ASSERT_TRUE(session->waitFor(isThinkingLine));
  session->send("e2e4");
  // sync ensures e2e4 was handled and its earlier lines read, so the next thinking line belongs to
  // the new position.
  sync(*session);
  std::optional<std::string> line = session->waitFor(isThinkingLine);
  ASSERT_TRUE(line);
  // The fifth word of a thinking line is its first move, after depth, score, time and nodes.
  std::string first = words(*line)[4];
  EXPECT_TRUE(isLegalMove(*positionAfter(START_FEN, "e2e4"), moveOf(first))) << *line;
  session->send("e2e5");
  EXPECT_TRUE(session->waitForPrefix("Illegal move: e2e5"));
  // In analysis a SAN move after "move" is accepted, and the analysis follows it.
  session->send("move Nf6");
  sync(*session);
  line = session->waitFor(isThinkingLine);
  ASSERT_TRUE(line);
  EXPECT_TRUE(isLegalMove(*positionAfter(START_FEN, "e2e4 g8f6"), moveOf(words(*line)[4]))) << *line;
  session->send("exit");
  EXPECT_EQ(dumpedFen(*session), fenAfter(START_FEN, "e2e4 g8f6"));
  // exit leaves the moves on the board, and analysis never sends a move.
  EXPECT_EQ(countStartingWith(session->lines(), "move "), 0);
}

struct GameEnd {
  const char* name;
  std::vector<std::string> commands;  // after "new"
  std::string line;                   // the announcement
  bool engineMoves;                   // the engine's move comes first
};

// Only the first case expects the engine's move before the announcement. The repetition case moves
// both knights out and back three times before the engine is asked to move, and the resignation
// case leaves White without queen and rooks.
const GameEnd GAME_ENDS[] = {
    {"the engine mates", {"setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 20", "sd 3", "go"}, "1-0 {White mates}", true},
    {"the engine is mated",
     {"setboard rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", "go"},
     "0-1 {Black mates}",
     false},
    {"stalemate", {"setboard 7k/5Q2/6K1/8/8/8/8/8 b - - 0 20", "go"}, "1/2-1/2 {Stalemate}", false},
    {"repetition",
     {"force", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "go"},
     "1/2-1/2 {Draw by repetition}",
     false},
    {"fifty moves", {"setboard 4k3/8/8/8/8/8/8/R3K3 w - - 100 80", "go"}, "1/2-1/2 {Draw by 50-moves-rule}", false},
    {"resignation", {"setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/1NB1KBN1 w kq - 0 2", "st 3", "go"}, "resign", false},
};

TEST_F(XBoardTranscript, TheEngineAnnouncesTheEndOfTheGame) {
  for (const GameEnd& end : GAME_ENDS) {
    auto session = start();
    session->send("new");
    for (const std::string& command : end.commands) session->send(command);
    // Each case runs in its own session and waits for the exact announcement.
    ASSERT_TRUE(session->waitFor([&](const std::string& line) { return line == end.line; })) << end.name;
    sync(*session);
    std::vector<std::string> lines = session->lines();
    EXPECT_EQ(countStartingWith(lines, "move "), end.engineMoves ? 1 : 0) << end.name;
    EXPECT_EQ(countStartingWith(lines, end.line), 1) << end.name;
    auto announcement = std::find(lines.begin(), lines.end(), end.line);
    if (end.engineMoves) {
      // The mating move comes directly before the result line.
      EXPECT_EQ(*(announcement - 1), "move a1a8") << end.name;
    }
  }
}

// While the engine ponders, the expected reply is on its board but not on the
// GUI's; an analysed position is no game. Neither is announced.
TEST_F(XBoardTranscript, NoAnnouncementWhilePonderingOrAnalysing) {
  auto session = start();
  for (const char* command : {"new", "force", "setboard 7k/5Q2/6K1/8/8/8/8/8 b - - 0 20", "analyze"})
    session->send(command);
  // The analysed stalemate must not be announced; the later count of "1/2-1/2" lines covers this
  // part too.
  sync(*session);
  session->send("exit");
  sync(*session);

  // White has only pawn moves, and every one of them allows mate.
  const std::string fen = "8/8/8/8/8/6q1/P4k2/7K w - - 0 20";
  for (const std::string& command : std::vector<std::string>{"new", "hard", "sd 4", "setboard " + fen, "go"})
    session->send(command);
  // The engine's pawn move leaves a mate for Black, which hint names as the pondered reply; the
  // ASSERT confirms on a local board that it is mate.
  std::string move = nextMove(*session);
  session->send("hint");
  std::optional<std::string> hint = session->waitForPrefix("Hint: ");
  ASSERT_TRUE(hint);
  std::string mate = hint->substr(6);
  ASSERT_EQ(gameStatus(*positionAfter(fen, move + " " + mate)), GameStatus::MATE_BY_BLACK);
  sync(*session);
  // Pondering put the mate on the engine's board, yet no result was announced.
  EXPECT_EQ(countStartingWith(session->lines(), "1/2-1/2"), 0);
  EXPECT_EQ(countStartingWith(session->lines(), "0-1"), 0);
  session->send(mate);
  // Only the GUI's own move of the mate brings the announcement.
  EXPECT_TRUE(session->waitForPrefix("0-1 {Black mates}"));
  sync(*session);
  EXPECT_EQ(countStartingWith(session->lines(), "move "), 1);
}

// The learn book's slot of a position: the first of its probe sequence in a
// table that holds nothing else.
struct LearnedSlot {
  uint64_t key;
  uint32_t whitePoints;
  int32_t blackPoints;
};

LearnedSlot slotInLearnFile(const std::string& bytes, uint64_t key) {
  // Slots of BOOK_SLOT_SIZE bytes follow the header, and a key's first probe is key modulo
  // FIRST_LEARN_BOOK_SLOTS. The key, white points and black points are read little-endian at
  // offsets 0, 8 and 12 of the slot, 8, 4 and 4 bytes long.
  size_t at = BOOK_HEADER_SIZE + BOOK_SLOT_SIZE * (key % FIRST_LEARN_BOOK_SLOTS);
  return {littleEndianAt(bytes, at, 8), uint32_t(littleEndianAt(bytes, at + 8, 4)),
          int32_t(littleEndianAt(bytes, at + 12, 4))};
}

TEST_F(XBoardTranscript, TheGUIsResultIsLearnedForTheEnginesPositions) {
  auto session = start();
  for (const char* command : {"new", "sd 2", "e2e4"}) session->send(command);
  std::string reply = nextMove(*session);
  session->send("result 1-0 {White mates}");
  session->send("quit");
  EXPECT_EQ(session->finish(), 0);
  std::string bytes = readWholeFile(directory.path() + "/" + LEARN_BOOK_FILE);
  // The file holds the header and exactly the first table size, whose slot count is also the
  // header's first four bytes.
  ASSERT_EQ(bytes.size(), BOOK_HEADER_SIZE + BOOK_SLOT_SIZE * FIRST_LEARN_BOOK_SLOTS);
  EXPECT_EQ(littleEndianAt(bytes, 0, 4), FIRST_LEARN_BOOK_SLOTS);
  // The position learned is the one after the engine's reply, and the 1-0 result gives White one
  // point.
  uint64_t key = positionAfter(START_FEN, "e2e4 " + reply)->hash;
  LearnedSlot slot = slotInLearnFile(bytes, key);
  EXPECT_EQ(slot.key, key);
  EXPECT_EQ(slot.whitePoints, 1u);
  EXPECT_EQ(slot.blackPoints, 0);
  int used = 0;
  // A slot is used when its key is nonzero; only the engine's position was stored.
  for (size_t at = BOOK_HEADER_SIZE; at < bytes.size(); at += BOOK_SLOT_SIZE) used += littleEndianAt(bytes, at, 8) != 0;
  EXPECT_EQ(used, 1);
}

TEST_F(XBoardTranscript, AGameTheEngineAnnouncedIsNotLearnedAgainFromTheGUIsResult) {
  const std::string fen = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 20";
  auto session = start();
  for (const std::string& command : std::vector<std::string>{"new", "setboard " + fen, "sd 3", "go"})
    session->send(command);
  ASSERT_TRUE(session->waitForPrefix("1-0 {White mates}"));
  session->send("result 1-0 {White mates}");
  session->send("quit");
  EXPECT_EQ(session->finish(), 0);
  std::string bytes = readWholeFile(directory.path() + "/" + LEARN_BOOK_FILE);
  uint64_t key = positionAfter(fen, "a1a8")->hash;
  LearnedSlot slot = slotInLearnFile(bytes, key);
  EXPECT_EQ(slot.key, key);
  // One point, not two: the announced result and the GUI's result count once together.
  EXPECT_EQ(slot.whitePoints, 1u);
  EXPECT_EQ(slot.blackPoints, 0);
}

TEST_F(XBoardTranscript, AnUnwritableLearnBookKeepsTheStatisticsInMemory) {
  // A directory under the learn book's name can be neither read nor written.
  std::filesystem::create_directory(directory.path() + "/" + LEARN_BOOK_FILE);
  auto session = start();
  for (const char* command : {"new", "sd 2", "e2e4"}) session->send(command);
  std::string reply = nextMove(*session);
  session->send("result 0-1");
  // After the 0-1 game, lbook on the position after e2e4 lists the reply with its learned value
  // and a count of one game, taken from memory.
  for (const char* command : {"new", "force", "e2e4", "lbook"}) session->send(command);
  sync(*session);
  session->send("quit");
  EXPECT_EQ(session->finish(), 0);
  std::string errors = session->errors();
  errors.erase(0, errors.find("\r\n") + 2);  // the network loader's line
  std::string refused = "Buch learn.book ist beschaedigt und wird nicht geladen !\r\n";
  ASSERT_TRUE(errors.starts_with(refused)) << errors;  // start-up cannot read a folder
  errors.erase(0, refused.size());
  std::regex expected(reply + R"( = 0\.\d{6} \(1\)\r\n)");
  std::string message = "Kann Datei orvane.book nicht schreiben !\r\n";
  ASSERT_TRUE(errors.starts_with(message)) << errors;
  EXPECT_TRUE(std::regex_match(errors.substr(message.size()), expected)) << errors;
  // The directory is left in place.
  EXPECT_TRUE(std::filesystem::is_directory(directory.path() + "/" + LEARN_BOOK_FILE));
}

}  // namespace
