#include "train/training_set.h"

#include <random>

std::string loadTrainingSet(const std::vector<std::string>& paths, double validationShare, uint64_t seed,
                            TrainingSet& set) {
  std::mt19937_64 random(seed);
  std::bernoulli_distribution toValidation(validationShare);
  PositionFilter filter;
  for (const std::string& path : paths) {
    // A game's kept positions come in game order, so a ply that does not
    // exceed the one before is taken as the start of the next game (two games
    // may rarely merge; that only moves them to the same side together).
    int32_t lastPly = -1;
    bool validationGame = false;
    DataSummary summary = readTrainingData(path, filter, [&](const TrainingPosition& position) {
      if (position.ply <= lastPly || lastPly < 0) validationGame = toValidation(random);
      lastPly = position.ply;
      TrainingSample sample = sampleOf(*position.board, position.score, position.result);
      (validationGame ? set.validation : set.training).push_back(sample);
    });
    set.summary.add(summary);
    if (!summary.error.empty()) return summary.error;
  }
  return "";
}
