#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/game_history.h"
#include "board/movegen.h"
#include "datagen/adjudicator.h"
#include "datagen/game_end.h"
#include "datagen/generation_run.h"
#include "datagen/node_limit_controller.h"
#include "datagen/record_reader.h"
#include "search/score.h"
#include "search/search_statistics.h"
#include "support/root_driver.h"
#include "support/search_fixture.h"
#include "support/temp_files.h"

namespace {

// Small searches keep the games quick, even under the sanitizers.
constexpr uint64_t TEST_SOFT_NODES = 300;
constexpr uint64_t TEST_HARD_NODES = 600;

// The process-wide tables and network as self-play finds them in the program.
class DatagenSelfPlay : public SearchTest {
 protected:
  GenerationSettings settings(const std::string& name, uint64_t seed, uint64_t games) {
    GenerationSettings s;
    s.outputPath = directory.path() + "/" + name;
    s.seed = seed;
    s.gameTarget = games;
    s.selfPlay.softNodes = TEST_SOFT_NODES;
    s.selfPlay.hardNodes = TEST_HARD_NODES;
    return s;
  }

  std::string generate(const GenerationSettings& s) {
    EXPECT_EQ(runGeneration(s, interrupt, [](const GenerationProgress&) {}), "");
    return s.outputPath;
  }

  TempDirectory directory;
  std::atomic<bool> interrupt{false};
};

std::vector<GameRecord> readGames(const std::string& path) {
  GameRecordReader reader(path);
  std::vector<GameRecord> games;
  GameRecord game;
  ReadStatus status;
  while ((status = reader.next(game)) == ReadStatus::GAME) games.push_back(game);
  EXPECT_EQ(status, ReadStatus::END);
  return games;
}

std::string bytesOf(const std::string& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  FileHandle file(std::fopen(path.c_str(), "rb"));
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
  return bytes;
}

bool endsByRule(EndReason reason) {
  return reason != EndReason::ADJUDICATED_WIN && reason != EndReason::ADJUDICATED_DRAW;
}

// Replays a self-play game and checks it against the rules of its making:
// 8 or 9 random plies without a score, then only searched plies, the first
// one within the opening limit; every move legal; no rule and no
// adjudication ended the game before its last ply, and its last ply ends it
// with the recorded result and reason.
void checkGame(const GameRecord& game, bool adjudicated) {
  ASSERT_TRUE(game.startFen.empty());
  size_t opening = 0;
  while (opening < game.plies.size() && game.plies[opening].score == NO_SCORE) opening++;
  ASSERT_GE(opening, size_t(SelfPlay::OPENING_MIN_PLIES));
  ASSERT_LT(opening, size_t(SelfPlay::OPENING_MIN_PLIES + SelfPlay::OPENING_EXTRA_PLY_CHOICES));
  ASSERT_LT(opening, game.plies.size());
  EXPECT_LE(std::abs(game.plies[opening].score), SelfPlay::OPENING_SCORE_LIMIT);

  Board board;
  auto history = std::make_unique<GameHistory>(&board);
  Adjudicator adjudicator;
  adjudicator.reset();
  std::optional<GameEnd> end;
  for (size_t i = 0; i < game.plies.size(); i++) {
    SCOPED_TRACE("ply " + std::to_string(i));
    ASSERT_FALSE(end.has_value()) << "the game went on after it ended";
    const RecordedPly& ply = game.plies[i];
    ASSERT_TRUE(isLegalMove(board, ply.move));
    if (i >= opening) {
      ASSERT_NE(ply.score, NO_SCORE);
    }
    int32_t whiteScore = board.sideToMove() == WHITE ? ply.score : -ply.score;
    history->recordMove(ply.move, true);
    end = gameEndByRules(*history);
    if (!end && adjudicated && i >= opening) end = adjudicator.addScore(int32_t(i), whiteScore);
  }
  ASSERT_TRUE(end.has_value()) << "the game stopped before it ended";
  EXPECT_EQ(*end, (GameEnd{game.result, game.reason}));
  if (!adjudicated) {
    EXPECT_TRUE(endsByRule(game.reason));
  }
}

}  // namespace

// The seed is one whose games with the shipped network end in several ways,
// adjudicated wins among them, so the check covers the adjudicator's view of
// the scores; with another network another seed may be needed.
TEST_F(DatagenSelfPlay, GamesReplayLegallyAndEndAsRecorded) {
  std::vector<GameRecord> games = readGames(generate(settings("games.bin", 4, 6)));
  ASSERT_EQ(games.size(), 6u);
  bool adjudicatedWin = false;
  for (const GameRecord& game : games) {
    checkGame(game, true);
    adjudicatedWin = adjudicatedWin || game.reason == EndReason::ADJUDICATED_WIN;
  }
  EXPECT_TRUE(adjudicatedWin) << "no game covers the win adjudication";

  GenerationSettings rulesOnly = settings("rules.bin", 3, 1);
  rulesOnly.selfPlay.adjudicate = false;
  games = readGames(generate(rulesOnly));
  ASSERT_EQ(games.size(), 1u);
  checkGame(games[0], false);
}

// A game depends on its seed and index alone: the same seed writes the same
// bytes, a run stopped after one game and started again writes what one run
// does, and another seed plays other games.
TEST_F(DatagenSelfPlay, SameSeedGivesTheSameGames) {
  const std::string once = bytesOf(generate(settings("once.bin", 5, 2)));
  EXPECT_EQ(bytesOf(generate(settings("again.bin", 5, 2))), once);

  generate(settings("resumed.bin", 5, 1));
  EXPECT_EQ(bytesOf(generate(settings("resumed.bin", 5, 2))), once);

  GenerationSettings byPositions = settings("positions.bin", 5, 0);
  byPositions.positionTarget = 1;
  std::vector<GameRecord> first = readGames(generate(byPositions));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], readGames(settings("once.bin", 5, 2).outputPath)[0]);

  std::vector<GameRecord> other = readGames(generate(settings("other.bin", 6, 1)));
  ASSERT_EQ(other.size(), 1u);
  EXPECT_NE(other[0].plies, first[0].plies);
}

TEST_F(DatagenSelfPlay, AnInterruptedRunWritesNothingMore) {
  interrupt = true;
  GenerationSettings s = settings("none.bin", 1, 5);
  EXPECT_EQ(runGeneration(s, interrupt, [](const GenerationProgress&) {}), "");
  EXPECT_EQ(std::filesystem::file_size(s.outputPath), 0u);
}

namespace {

const char* const MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8";
constexpr uint64_t NO_LIMIT = UINT64_MAX;

}  // namespace

TEST_F(DatagenSelfPlay, TheFirstIterationAlwaysCompletes) {
  NodeLimitController controller(1, 1, interrupt);
  useController(controller);
  setPosition(MIDDLEGAME);
  RootResult result = searchToDepth(*engine, DEFAULT_MAX_DEPTH);
  EXPECT_TRUE(isLegalMove(*engine->rootBoard, result.best));
  EXPECT_GE(engine->plies[0].pvLength, 1);
}

// The soft limit is looked at between iterations: one node is past it after
// the first, so the second is cut off at its first poll.
TEST_F(DatagenSelfPlay, TheSoftLimitEndsTheSearchAfterAnIteration) {
  NodeLimitController controller(1, NO_LIMIT, interrupt);
  useController(controller);
  setPosition(MIDDLEGAME);
  RootResult result = searchToDepth(*engine, DEFAULT_MAX_DEPTH);
  EXPECT_EQ(engine->iterationDepth, 2);
  EXPECT_TRUE(isLegalMove(*engine->rootBoard, result.best));
}

TEST_F(DatagenSelfPlay, TheHardLimitEndsTheSearchInsideAnIteration) {
  constexpr uint64_t HARD = 20000;
  NodeLimitController controller(NO_LIMIT, HARD, interrupt);
  useController(controller);
  setPosition(MIDDLEGAME);
  RootResult result = searchToDepth(*engine, DEFAULT_MAX_DEPTH);
  EXPECT_GE(result.nodes, HARD);
  EXPECT_LT(result.nodes, HARD + HARD / 20);
  EXPECT_TRUE(isLegalMove(*engine->rootBoard, result.best));
}

TEST_F(DatagenSelfPlay, AnInterruptEndsTheSearchAtOnce) {
  constexpr uint64_t FEW_NODES = 1000;
  interrupt = true;
  NodeLimitController controller(NO_LIMIT, NO_LIMIT, interrupt);
  useController(controller);
  setPosition(MIDDLEGAME);
  EXPECT_LT(searchToDepth(*engine, DEFAULT_MAX_DEPTH).nodes, FEW_NODES);
}
