/*
 * Starts real child processes through a shell to check that EngineProcess exchanges text lines and
 * honours a working folder. It also checks that reads time out, that stop kills a child that stays
 * alive, and how the end of the child is described.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "match/engine_process.h"
#include "support/temp_files.h"

namespace {

// Reads that should succeed at once get this much time, so only a hang reaches the deadline.
constexpr auto READ_TIME = std::chrono::seconds(10);

EngineSettings shell(const std::string& script, const std::string& directory = "") {
  EngineSettings settings;
  settings.program = "sh";  // found on PATH
  settings.arguments = {"-c", script};
  settings.directory = directory;
  return settings;
}

std::string nextLine(EngineProcess& process) {
  std::string line;
  EXPECT_EQ(process.readLine(line, MatchClock::now() + READ_TIME), EngineProcess::ReadStatus::LINE);
  return line;
}

// Lines both ways, a "\r" before the line end dropped, the working folder
// set, and the exit seen as the end of the output.
TEST(MatchEngineProcess, TalksInLinesInItsWorkingFolder) {
  TempDirectory directory;
  EngineProcess process;
  std::string error;
  // The script answers one line with a carriage return before the newline, prints its working
  // folder and exits with status 4.
  ASSERT_TRUE(process.start(shell("read a; printf 'got %s\\r\\n' \"$a\"; pwd; exit 4", directory.path()), error));
  ASSERT_TRUE(process.send("ping"));
  EXPECT_EQ(nextLine(process), "got ping");
  // Both paths are resolved because the folder may be reached through a symbolic link.
  EXPECT_EQ(std::filesystem::canonical(nextLine(process)), std::filesystem::canonical(directory.path()));
  std::string line;
  EXPECT_EQ(process.readLine(line, MatchClock::now() + READ_TIME), EngineProcess::ReadStatus::ENDED);
  process.stop(std::chrono::milliseconds(1000));
  EXPECT_EQ(process.exitDescription(), "exit status 4");
}

TEST(MatchEngineProcess, SilenceTimesOutAndStopKillsIt) {
  EngineProcess process;
  std::string error;
  // exec makes the sleeping program the child itself, so stop acts on it and not on a waiting
  // shell.
  ASSERT_TRUE(process.start(shell("exec sleep 30"), error));
  std::string line;
  EXPECT_EQ(process.readLine(line, MatchClock::now() + std::chrono::milliseconds(50)),
            EngineProcess::ReadStatus::TIMEOUT);
  EXPECT_EQ(process.exitDescription(), "running");
  // sleep does not exit within the 50 ms wait, so stop is expected to kill it with signal 9.
  process.stop(std::chrono::milliseconds(50));
  EXPECT_EQ(process.exitDescription(), "signal 9");
}

TEST(MatchEngineProcess, MissingProgramEndsAtOnce) {
  TempDirectory directory;
  EngineSettings settings;
  settings.program = directory.path() + "/missing";
  EngineProcess process;
  std::string error;
  // start succeeds even for a missing program; the failure shows up as ended output and exit
  // status 127, and send fails afterwards.
  ASSERT_TRUE(process.start(settings, error));
  std::string line;
  EXPECT_EQ(process.readLine(line, MatchClock::now() + READ_TIME), EngineProcess::ReadStatus::ENDED);
  process.stop(std::chrono::milliseconds(1000));
  EXPECT_EQ(process.exitDescription(), "exit status 127 (program not started)");
  EXPECT_FALSE(process.send("uci"));
}

}  // namespace
