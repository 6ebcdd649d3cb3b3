#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/make_move.h"
#include "board/movegen.h"
#include "datagen/game_record.h"
#include "support/temp_files.h"
#include "train/training_set.h"

namespace {

constexpr int GAMES = 40;
constexpr int FIRST_SCORE = 100;  // game g scores every ply FIRST_SCORE + g

// Random legal games from the start position, won by White, every ply scored
// with its game's number so that a sample tells which game it came from.
std::string gamesFile(const TempDirectory& directory) {
  std::mt19937 random(23);
  std::vector<uint8_t> bytes;
  for (int g = 0; g < GAMES; ++g) {
    Board board;
    board.setFen(START_FEN);
    GameRecord game;
    game.result = GameResult::WHITE_WINS;
    game.reason = EndReason::ADJUDICATED_WIN;
    for (int ply = 0; ply < 60; ++ply) {
      MoveList list;
      list.count = 0;
      generateMoves(board, list);
      if (list.count == 0) break;
      Move move = list.moves[random() % list.count];
      game.plies.push_back({move, int16_t(FIRST_SCORE + g)});
      makeMove(board, board.squares[moveFrom(move)], move);
    }
    encodeGameRecord(game, bytes);
  }
  return directory.write("set.games", std::string(bytes.begin(), bytes.end()));
}

std::set<int> gamesOf(const std::vector<TrainingSample>& samples) {
  std::set<int> games;
  for (const TrainingSample& sample : samples) games.insert(sample.score - FIRST_SCORE);
  return games;
}

// Every kept position lands in exactly one part, a game's positions all in
// the same part, with the result seen from the side to move.
TEST(TrainTrainingSet, SplitsByGame) {
  TempDirectory directory;
  std::string path = gamesFile(directory);
  TrainingSet set;
  ASSERT_EQ(loadTrainingSet({path}, 0.5, 7, set), "");
  EXPECT_EQ(set.training.size() + set.validation.size(), set.summary.counts.kept);
  std::set<int> trainingGames = gamesOf(set.training);
  std::set<int> validationGames = gamesOf(set.validation);
  EXPECT_FALSE(trainingGames.empty());
  EXPECT_FALSE(validationGames.empty());
  for (int game : validationGames) EXPECT_EQ(trainingGames.count(game), 0u) << "game " << game;
  EXPECT_EQ(trainingGames.size() + validationGames.size(), size_t(GAMES));
  for (const std::vector<TrainingSample>* part : {&set.training, &set.validation}) {
    for (const TrainingSample& sample : *part) EXPECT_EQ(sample.result, sample.sideToMove == WHITE ? 1.0f : 0.0f);
  }
}

TEST(TrainTrainingSet, NoValidationShareKeepsEveryPositionForTraining) {
  TempDirectory directory;
  TrainingSet set;
  ASSERT_EQ(loadTrainingSet({gamesFile(directory)}, 0.0, 7, set), "");
  EXPECT_TRUE(set.validation.empty());
  EXPECT_EQ(set.training.size(), set.summary.counts.kept);
  EXPECT_GT(set.training.size(), 0u);
}

}  // namespace
