/*
 * Runs the built data generator as a child process with small node limits and checks its behaviour
 * from outside. waitForData polls until the output file has bytes, which shows a first game was
 * written. The tests cover a run interrupted mid-game, which must leave only whole records, and a
 * run bounded by a game count together with its summary mode. They also check that faulty command
 * lines exit with status 2 and the usage text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "datagen/training_data.h"
#include "support/child_process.h"
#include "support/global_network_scope.h"
#include "support/program_run.h"
#include "support/temp_files.h"

namespace {

// The self-play data generator built beside the tests.
constexpr const char* DATAGEN_PROGRAM = ORVANE_DATAGEN_PROGRAM;
// This is only an upper bound: polling stops as soon as the file has data.
constexpr auto FIRST_GAME_TIME_OUT = std::chrono::seconds(120);
constexpr auto FILE_POLL = std::chrono::milliseconds(20);

std::vector<std::string> quickGeneration(const std::string& output) {
  return {"--network", SHIPPED_NETWORK_PATH, "--output", output, "--soft-nodes", "200", "--hard-nodes", "400"};
}

// file_size with an error_code returns -1 converted to uintmax_t on failure, which is above 0. The
// !error check keeps a file that does not exist yet from counting as data. Returns false once the
// deadline passes.
bool waitForData(const std::string& path) {
  auto deadline = std::chrono::steady_clock::now() + FIRST_GAME_TIME_OUT;
  std::error_code error;
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::file_size(path, error) > 0 && !error) return true;
    std::this_thread::sleep_for(FILE_POLL);
  }
  return false;
}

}  // namespace

// Ctrl-C in the middle of a game ends the run at once with every game
// written whole; the game being played is dropped.
TEST(DatagenProgram, CtrlCStopsCleanlyWithoutLosingGames) {
  TempDirectory directory;
  const std::string output = directory.path() + "/games.bin";
  ChildProcess program(directory.path(), DATAGEN_PROGRAM, quickGeneration(output));
  // Waiting for data guarantees at least one whole game exists before the interrupt, which the
  // games >= 1 check relies on.
  ASSERT_TRUE(waitForData(output));
  program.interrupt();
  EXPECT_EQ(program.finish(), 0);
  ASSERT_FALSE(program.lines().empty());
  const std::string& last = program.lines().back();
  EXPECT_NE(last.find("(interrupted)"), std::string::npos) << last;

  DataSummary summary = readTrainingData(output, PositionFilter{}, [](const TrainingPosition&) {});
  EXPECT_GE(summary.games, 1u);
  EXPECT_FALSE(summary.torn);
  EXPECT_EQ(summary.error, "");
  // The record bytes equal the file size, so nothing after the last whole game was left behind.
  EXPECT_EQ(summary.recordBytes, std::filesystem::file_size(output));
}

TEST(DatagenProgram, StopsAtTheGameCountAndSummarisesTheFile) {
  TempDirectory directory;
  const std::string output = directory.path() + "/games.bin";
  std::vector<std::string> arguments = quickGeneration(output);
  arguments.insert(arguments.end(), {"--games", "2", "--seed", "9"});
  ProgramResult run = runProgramIn(directory.path(), DATAGEN_PROGRAM, arguments);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("games 2 (+2)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("(done)"), std::string::npos) << run.out;

  ProgramResult summary = runProgramIn(directory.path(), DATAGEN_PROGRAM, {"--summary", output});
  EXPECT_EQ(summary.exitStatus, 0) << summary.err;
  // rfind with position 0 only matches at the start, making this a prefix test.
  EXPECT_EQ(summary.out.rfind("games 2, plies ", 0), 0u) << summary.out;
  EXPECT_NE(summary.out.find("kept by the filters"), std::string::npos) << summary.out;
}

TEST(DatagenProgram, RefusesBadCommandLines) {
  // Each line has one fault: no arguments, a missing value, a non-number, a negative count, an
  // unknown option, zero soft nodes, hard nodes below soft nodes, and a summary without a path.
  const std::vector<std::vector<std::string>> commandLines = {
      {},
      {"--output"},
      {"--output", "x.bin", "--games", "many"},
      {"--output", "x.bin", "--games", "-3"},
      {"--output", "x.bin", "--colour", "white"},
      {"--output", "x.bin", "--soft-nodes", "0"},
      {"--output", "x.bin", "--soft-nodes", "1000", "--hard-nodes", "999"},
      {"--summary"},
  };
  TempDirectory directory;
  for (const std::vector<std::string>& arguments : commandLines) {
    ProgramResult run = runProgramIn(directory.path(), DATAGEN_PROGRAM, arguments);
    EXPECT_EQ(run.exitStatus, 2) << testing::PrintToString(arguments);
    EXPECT_NE(run.err.find("usage: orvane-datagen"), std::string::npos) << run.err;
  }
  // No refused command line may create the output file.
  EXPECT_FALSE(std::filesystem::exists(directory.path() + "/x.bin"));
}
