// orvane-train: trains the engine's network on orvane-datagen files
// (README.md, "Training a network").

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "eval/network_file.h"
#include "train/train_options.h"
#include "train/trainer.h"

namespace {

// Status for a bad command line, kept apart from 1, which a failed run returns.
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FAILURE_STATUS = 1;

// Flushes after each line so progress shows at once even when stdout goes to a pipe or a file.
void printLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The state the run starts from: a checkpoint, an engine network or random
// weights.
std::string prepareState(const TrainOptions& options, TrainingState& state) {
  // A checkpoint comes first; the option parser already rejects --resume together with
  // --init-from.
  if (!options.resumePath.empty()) return loadCheckpoint(options.resumePath, state);
  if (options.initPath.empty()) {
    initialiseRandomly(state.network, options.settings.seed);
    return "";
  }
  // The engine network is read into its own heap object first; the float network is filled only
  // when the read reports no problem.
  auto engine = std::make_unique<NnueNetwork>();
  std::string problem = readNetworkFile(options.initPath, *engine);
  if (problem.empty()) initialiseFromEngine(state.network, *engine);
  return problem;
}

std::string run(const TrainOptions& options) {
  initBoardTables();
  TrainingSet set;
  std::string problem = loadTrainingSet(options.dataFiles, options.validationShare, options.settings.seed, set);
  if (!problem.empty()) return problem;
  printLine(std::to_string(set.summary.games) + " games: " + std::to_string(set.training.size()) + " training and " +
            std::to_string(set.validation.size()) + " validation positions" +
            (set.summary.torn ? " (a torn last record dropped)" : ""));
  // The state holds the whole network and its optimizer, so it lives on the heap rather than the
  // stack.
  auto state = std::make_unique<TrainingState>();
  problem = prepareState(options, *state);
  if (!problem.empty()) return problem;
  return train(options.settings, set, *state, printLine);
}

}  // namespace

int main(int argc, char** argv) {
  TrainOptions options;
  std::string problem = parseTrainOptions({argv + 1, argv + argc}, options);
  // Parsing stops at --help with an empty problem, so usage is printed and the run is skipped.
  if (options.help) {
    std::fputs(TRAIN_USAGE, stdout);
    return 0;
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "orvane-train: %s\n%s", problem.c_str(), TRAIN_USAGE);
    return EXIT_USAGE;
  }
  problem = run(options);
  if (!problem.empty()) {
    std::fprintf(stderr, "orvane-train: %s\n", problem.c_str());
    return EXIT_FAILURE_STATUS;
  }
  return 0;
}
