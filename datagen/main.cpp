// orvane-datagen: self-play training data (datagen/README.md).

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/clock.h"
#include "datagen/datagen_options.h"
#include "datagen/datagen_reports.h"
#include "datagen/generation_run.h"
#include "datagen/training_data.h"
#include "eval/nnue_network.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FAILURE_STATUS = 1;
constexpr int64_t PROGRESS_INTERVAL_MS = 10000;

// The store in requestStop is allowed inside a signal handler only because this atomic is
// lock-free.
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler sets an atomic flag");
std::atomic<bool> interrupted{false};

// The handler only sets the flag; the run checks it between games, and SelfPlay is given it as
// well.
extern "C" void requestStop(int) { interrupted = true; }

// Ctrl-C (or a termination request) lets the game being played end the run;
// the handler resets itself, so a second Ctrl-C ends the process at once.
void catchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = requestStop;
  // SA_RESETHAND restores the default action after the first signal, so a second Ctrl-C ends the
  // process; SA_RESTART resumes system calls the signal interrupted.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void printLine(const std::string& prefix, const std::string& text) {
  std::printf("%s%s\n", prefix.c_str(), text.c_str());
  // Flushing at once makes each line appear promptly even when stdout is a pipe or a file.
  std::fflush(stdout);
}

int generate(const DatagenOptions& options) {
  // The board tables and the network are set up before any game is played.
  initBoardTables();
  nnueNetwork.load(options.networkPath);
  catchStopSignals();
  const std::string prefix = options.generation.outputPath + ": ";
  int64_t lastPrint = 0;
  GenerationProgress last;
  auto report = [&](const GenerationProgress& progress) {
    // Only the report made right after the file opens has no new games, so the torn-record note
    // and the first progress line print once, at the start.
    if (progress.newGames == 0 && progress.cutBytes > 0)
      printLine(prefix, "cut off a torn last record of " + std::to_string(progress.cutBytes) + " bytes");
    // After that, a line prints at most every ten seconds, but every report is kept in last so the
    // final line is current.
    if (progress.newGames == 0 || nowMs() - lastPrint >= PROGRESS_INTERVAL_MS) {
      printLine(prefix, progressLine(progress));
      lastPrint = nowMs();
    }
    last = progress;
  };
  std::string problem = runGeneration(options.generation, interrupted, report);
  if (!problem.empty()) {
    std::fprintf(stderr, "orvane-datagen: %s\n", problem.c_str());
    return EXIT_FAILURE_STATUS;
  }
  // The final line repeats the last report, which leaves out any game cut short by the interrupt.
  printLine(prefix, progressLine(last) + (interrupted ? "  (interrupted)" : "  (done)"));
  return 0;
}

int summarise(const DatagenOptions& options) {
  initBoardTables();
  DataSummary total;
  for (const std::string& path : options.summaryFiles)
    total.add(readTrainingData(path, PositionFilter{}, [](const TrainingPosition&) {}));
  std::fputs(summaryText(total).c_str(), stdout);
  // The exit status is 1 when the combined summary holds an error.
  return total.error.empty() ? 0 : EXIT_FAILURE_STATUS;
}

}  // namespace

int main(int argc, char** argv) {
  DatagenOptions options;
  // argv[0], the program name, is left out of what the parser sees.
  std::string problem = parseDatagenOptions(std::vector<std::string>(argv + 1, argv + argc), options);
  if (!problem.empty()) {
    std::fprintf(stderr, "orvane-datagen: %s\n%s", problem.c_str(), DATAGEN_USAGE);
    return EXIT_USAGE;
  }
  switch (options.mode) {
    case DatagenMode::HELP: std::fputs(DATAGEN_USAGE, stdout); return 0;
    case DatagenMode::SUMMARY: return summarise(options);
    case DatagenMode::GENERATE: return generate(options);
  }
  // Reached only for a mode outside the enumerators.
  return 0;
}
