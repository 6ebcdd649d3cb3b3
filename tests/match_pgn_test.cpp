#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "board/move_text.h"
#include "match/pgn_writer.h"
#include "support/file_contents.h"
#include "support/temp_files.h"

namespace {

PlayedMove played(const char* coordinate, const char* san, bool fromOpening, int64_t timeMs = 0, bool hasScore = false,
                  int32_t score = 0) {
  PlayedMove move;
  parseCoordinateMove(coordinate, move.move);
  move.san = san;
  move.fromOpening = fromOpening;
  move.timeMs = timeMs;
  move.hasScore = hasScore;
  move.score = score;
  return move;
}

// A game from a position with Black to move: the opening move carries no
// comment, engine moves carry score and time, mates show as M, the reason
// closes the movetext, and braces in it become parentheses.
TEST(MatchPgn, ExactTextOfAGameFromAPosition) {
  PlayedGame record;
  record.number = 7;
  record.whiteName = "Orvane \"dev\"";
  record.blackName = "Fairy-Max";
  record.date = "2026.12.12";
  record.startFen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 30";
  record.moves = {played("e8d7", "Kd7", true), played("e2e4", "e4", false, 1250, true, 35),
                  played("d7e6", "Ke6", false, 40, true, -29997), played("e1e2", "Ke2", false, 5)};
  record.outcome = GameOutcome::BLACK_WINS;
  record.termination = Termination::CRASH;
  record.reason = "White crashes: {signal 11}";
  TimeControl control;
  control.kind = TimeControl::Kind::CLOCK;
  control.baseMs = 10000;
  control.incrementMs = 100;
  EXPECT_EQ(pgnText(record, "Test", control),
            "[Event \"Test\"]\n"
            "[Site \"?\"]\n"
            "[Date \"2026.12.12\"]\n"
            "[Round \"7\"]\n"
            "[White \"Orvane \\\"dev\\\"\"]\n"
            "[Black \"Fairy-Max\"]\n"
            "[Result \"0-1\"]\n"
            "[SetUp \"1\"]\n"
            "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 30\"]\n"
            "[TimeControl \"10+0.1\"]\n"
            "[PlyCount \"4\"]\n"
            "[Termination \"abandoned\"]\n"
            "\n"
            "30... Kd7 31. e4 {+0.35 1.25s} 31... Ke6 {-M2 0.04s} 32. Ke2 {0.005s}\n"
            "{White crashes: (signal 11)} 0-1\n"
            "\n");
}

// Long movetext breaks between words, never inside a comment, at 79 columns.
TEST(MatchPgn, MovetextLinesStayWithinTheWidth) {
  PlayedGame record;
  record.startFen = START_FEN;
  const char* moves[][2] = {{"g1f3", "Nf3"}, {"g8f6", "Nf6"}, {"f3g1", "Ng1"}, {"f6g8", "Ng8"}};
  for (int i = 0; i < 40; i++) record.moves.push_back(played(moves[i % 4][0], moves[i % 4][1], false, 1234, true, 7));
  record.outcome = GameOutcome::DRAW;
  record.reason = "Draw by threefold repetition";
  std::string text = pgnText(record, "e", TimeControl{});
  std::istringstream movetext(text.substr(text.find("\n\n") + 2));
  int movetextLines = 0;
  for (std::string line; std::getline(movetext, line) && !line.empty();) {
    movetextLines++;
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '{'), std::count(line.begin(), line.end(), '}')) << line;
  }
  EXPECT_GT(movetextLines, 5);
}

TEST(MatchPgn, FileIsAppendedGameByGame) {
  TempDirectory directory;
  std::string path = directory.write("games.pgn", "[Event \"earlier\"]\n\n*\n\n");
  std::string error;
  {
    PgnFile file;
    ASSERT_TRUE(file.open(path, error)) << error;
    ASSERT_TRUE(file.append("one\n", error));
    // Written through at once: readable before the file is closed.
    std::ifstream early(path);
    std::stringstream content;
    content << early.rdbuf();
    EXPECT_EQ(content.str(), "[Event \"earlier\"]\n\n*\n\none\n");
    ASSERT_TRUE(file.append("two\n", error));
  }
  std::ifstream late(path);
  std::stringstream content;
  content << late.rdbuf();
  EXPECT_EQ(content.str(), "[Event \"earlier\"]\n\n*\n\none\ntwo\n");

  PgnFile nowhere;
  EXPECT_FALSE(nowhere.open(directory.path() + "/no/such/folder/games.pgn", error));
}

TEST(MatchPgn, WriteFailureIsReported) {
  PgnFile full;
  std::string error;
  ASSERT_TRUE(full.open("/dev/full", error)) << error;
  EXPECT_FALSE(full.append("a game\n", error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos);
}

// A game whose write stops halfway (here at the file size limit) is cut off
// again: the file ends with the last whole game. The limit is set in a child
// process so that it binds nothing else.
TEST(MatchPgn, AGameWrittenOnlyInPartIsCutOff) {
  TempDirectory directory;
  const std::string earlier = "[Event \"earlier\"]\n\n*\n\n";
  std::string path = directory.write("games.pgn", earlier);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{rlim_t(earlier.size() + 10), rlim_t(earlier.size() + 10)};
    setrlimit(RLIMIT_FSIZE, &limit);
    PgnFile file;
    std::string error;
    bool refused = file.open(path, error) && !file.append(std::string(1000, 'x'), error);
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readWholeFile(path), earlier);
}

}  // namespace
