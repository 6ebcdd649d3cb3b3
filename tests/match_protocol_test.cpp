/*
 * Checks the text functions of the UCI and XBoard adapters without running an engine. These cover
 * reading scores from engine output, building position, go and time-limit commands, and splitting
 * XBoard feature lines.
 */
#include <gtest/gtest.h>

#include "board/board.h"
#include "board/move_text.h"
#include "match/uci_adapter.h"
#include "match/xboard_adapter.h"

namespace {

struct ScoreCase {
  const char* line;
  bool found;
  int32_t score;
};

// Mate scores count plies down from 30000: mate 3 is 5 plies for the winner, giving 30000 - 5 =
// 29995, and mate -2 is 4 plies for the loser, giving -(30000 - 4) = -29996.
const ScoreCase UCI_SCORE_CASES[] = {
    {"depth 9 seldepth 14 score cp 35 nodes 1000 pv e2e4", true, 35},
    {"time 12 depth 3 score cp -120 lowerbound pv d2d4", true, -120},
    {"depth 20 score mate 1 pv h5f7", true, 29999},
    {"depth 20 score mate 3 pv h5f7", true, 29995},
    {"depth 20 score mate -1 pv e1e2", true, -29998},
    {"depth 20 score mate -2 pv e1e2", true, -29996},
    {"depth 5 seldepth 7 nodes 100", false, 0},
    {"string score cp", false, 0},
};

TEST(MatchUciAdapter, ScoresOfInfoLines) {
  for (const ScoreCase& c : UCI_SCORE_CASES) {
    int32_t score = 0;
    ASSERT_EQ(readUciScore(c.line, score), c.found) << c.line;
    if (c.found) {
      EXPECT_EQ(score, c.score) << c.line;
    }
  }
}

TEST(MatchUciAdapter, PositionAndGoCommands) {
  std::vector<Move> moves(2);
  parseCoordinateMove("e2e4", moves[0]);
  parseCoordinateMove("e7e5", moves[1]);
  // The standard start position is sent as startpos and any other as fen, and "moves" is appended
  // only when there are some.
  EXPECT_EQ(uciPositionCommand(START_FEN, {}), "position startpos");
  EXPECT_EQ(uciPositionCommand(START_FEN, moves), "position startpos moves e2e4 e7e5");
  EXPECT_EQ(uciPositionCommand("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", {moves[0]}),
            "position fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1 moves e2e4");

  std::vector<std::string> san;
  TimeControl control;
  control.kind = TimeControl::Kind::CLOCK;
  control.baseMs = 10000;
  control.incrementMs = 100;
  // Black to move with 4321 ms; White has 0 ms shown as 1 ms.
  MoveRequest black{START_FEN, moves, san, BLACK, control, 4321, -5, 5000};
  // The one increment goes to both sides as winc and binc.
  EXPECT_EQ(uciGoCommand(black), "go wtime 1 btime 4321 winc 100 binc 100");
  control.kind = TimeControl::Kind::MOVE_TIME;
  control.moveTimeMs = 250;
  EXPECT_EQ(uciGoCommand(MoveRequest{START_FEN, moves, san, WHITE, control, 0, 0, 0}), "go movetime 250");
  control.kind = TimeControl::Kind::DEPTH;
  control.depth = 7;
  EXPECT_EQ(uciGoCommand(MoveRequest{START_FEN, moves, san, WHITE, control, 0, 0, 0}), "go depth 7");
}

TEST(MatchXBoardAdapter, FeatureLines) {
  // Values may be quoted to hold spaces, the quotes are dropped, runs of spaces between pairs are
  // ignored, and pairs keep their order.
  auto features = parseFeatures("myname=\"Fairy-Max 5.0b\" setboard=0 ping=1  done=1");
  ASSERT_EQ(features.size(), 4u);
  EXPECT_EQ(features[0], std::make_pair(std::string("myname"), std::string("Fairy-Max 5.0b")));
  EXPECT_EQ(features[1], std::make_pair(std::string("setboard"), std::string("0")));
  EXPECT_EQ(features[3], std::make_pair(std::string("done"), std::string("1")));
  // Orvane's single feature line.
  features = parseFeatures("setboard=1 colors=0");
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[1].second, "0");
  EXPECT_EQ(parseFeatures("option=\"Resign -check 0\"")[0].second, "Resign -check 0");
}

// Thinking lines give depth, score, time and nodes before the moves; the depth may end in a dot,
// and the score is taken as printed, with no mate conversion. Fewer than four numbers, or a score
// that is not a number, is rejected.
const ScoreCase THINKING_CASES[] = {
    {" 6      2       23     224418 c2c4 d7d6 d2d4", true, 2},
    {" 7    35    123     45678 e2e4 e7e5 ", true, 35},
    {"12. -250 1500 999999 e7e5", true, -250},
    {" 9 29999 10 500 h5f7 !", true, 29999},
    {"# times @ 1815868255", false, 0},
    {"move e2e4", false, 0},
    {"Hint: e2e4", false, 0},
    {"5 20 30", false, 0},
    {"5 x 30 40 e2e4", false, 0},
};

TEST(MatchXBoardAdapter, ScoresOfThinkingLines) {
  for (const ScoreCase& c : THINKING_CASES) {
    int32_t score = 0;
    ASSERT_EQ(readThinkingScore(c.line, score), c.found) << c.line;
    if (c.found) {
      EXPECT_EQ(score, c.score) << c.line;
    }
  }
}

TEST(MatchXBoardAdapter, LimitCommands) {
  TimeControl control;
  control.kind = TimeControl::Kind::CLOCK;
  control.baseMs = 10000;
  control.incrementMs = 100;
  // Base time is written as minutes:seconds, or as whole minutes when the seconds are zero (120000
  // ms gives 2), the increment is written in seconds, and the leading 0 asks for no move count per
  // period.
  EXPECT_EQ(xboardLimitCommands(control), std::vector<std::string>{"level 0 0:10 0.1"});
  control.baseMs = 120000;
  control.incrementMs = 2000;
  EXPECT_EQ(xboardLimitCommands(control), std::vector<std::string>{"level 0 2 2"});
  control.baseMs = 65000;
  control.incrementMs = 0;
  EXPECT_EQ(xboardLimitCommands(control), std::vector<std::string>{"level 0 1:05 0"});
  control.kind = TimeControl::Kind::MOVE_TIME;
  control.moveTimeMs = 3000;
  EXPECT_EQ(xboardLimitCommands(control), std::vector<std::string>{"st 3"});
  control.kind = TimeControl::Kind::DEPTH;
  control.depth = 4;
  // A depth limit adds st 3600 after sd.
  EXPECT_EQ(xboardLimitCommands(control), (std::vector<std::string>{"sd 4", "st 3600"}));
}

}  // namespace
