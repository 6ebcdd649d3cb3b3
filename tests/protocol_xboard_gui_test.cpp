#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/engine_directory.h"
#include "support/file_contents.h"
#include "support/program_run.h"

namespace {

// Debian puts the GUI and the opponent in /usr/games, which is not on every
// PATH; xvfb-run gives xboard a display of its own.
constexpr const char* XBOARD = "/usr/games/xboard";
constexpr const char* FAIRY_MAX = "/usr/games/fairymax";
constexpr const char* XVFB_RUN = "/usr/bin/xvfb-run";
constexpr const char* ENV = "/usr/bin/env";

constexpr int MATCH_GAMES = 2;

// What would show that a game did not end properly: an illegal move by
// either side (or one the engine rejected), a result claim the GUI found
// false, or a sanitizer report of the engine.
const char* const FAULTS[] = {"llegal move", "False win claim", "False draw claim", "False illegal-move claim",
                              "Sanitizer",   "runtime error"};

constexpr const char* ENGINE_NAME = "orvane-avx2";

// The games of a PGN file, each from its "[Event" tag on.
std::vector<std::string> pgnGames(const std::string& pgn) {
  std::vector<std::string> games;
  for (size_t at = pgn.find("[Event "); at != std::string::npos;) {
    size_t next = pgn.find("[Event ", at + 1);
    games.push_back(pgn.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return games;
}

// The engine lost this game on time. (The opponent may flag on so fast a
// clock; that is its own affair.)
bool engineForfeited(const std::string& game) {
  bool engineWhite = game.find(std::string("[White \"") + ENGINE_NAME + "\"]") != std::string::npos;
  return game.find(engineWhite ? "Black wins on time" : "White wins on time") != std::string::npos;
}

// xboard plays a short match between the engine (pondering, on a fast
// clock) and Fairy-Max; every game must end with a proper result.
TEST(XBoardMatch, GamesAgainstFairyMaxEndProperly) {
  for (const char* tool : {XBOARD, FAIRY_MAX, XVFB_RUN}) {
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  EngineDirectory directory;
  std::string games = directory.path() + "/games.pgn", log = directory.path() + "/debug.log";
  // clang-format off
  std::vector<std::string> arguments = {
      "HOME=" + directory.path(),  // xboard neither reads nor writes the user's settings
      XVFB_RUN, "-a", XBOARD,
      "-fcp", std::string(AVX2_PROGRAM) + " -xboard", "-fd", directory.path(),
      "-scp", FAIRY_MAX, "-sd", directory.path(),
      "-mg", std::to_string(MATCH_GAMES), "-tc", "0:04", "-inc", "0", "-ponder",
      "-matchPause", "100", "-autoCallFlag", "true", "-testClaims", "true", "-checkMates", "false",
      "-popupExitMessage", "false", "-saveSettingsOnExit", "false",
      "-sgf", games, "-debug", "-nameOfDebugFile", log};
  // clang-format on
  ProgramResult run = runProgramIn(directory.path(), ENV, arguments);
  ASSERT_EQ(run.exitStatus, 0) << run.err;

  std::string pgn = readWholeFile(games), debug = readWholeFile(log);
  std::vector<std::string> played = pgnGames(pgn);
  ASSERT_EQ(int(played.size()), MATCH_GAMES) << pgn;
  for (const std::string& game : played) {
    EXPECT_TRUE(std::regex_search(game, std::regex(R"re(\[Result "(1-0|0-1|1/2-1/2)"\])re"))) << game;
    EXPECT_NE(game.find(std::string("\"") + ENGINE_NAME + "\""), std::string::npos) << game;
    EXPECT_FALSE(engineForfeited(game)) << game;
  }
  for (const char* fault : FAULTS) {
    EXPECT_EQ(pgn.find(fault), std::string::npos) << fault << "\n" << pgn;
    EXPECT_EQ(debug.find(fault), std::string::npos) << fault;
  }
  // The engine ran in XBoard mode and thought on the opponent's time.
  EXPECT_NE(debug.find(">first : hard"), std::string::npos);
  EXPECT_NE(debug.find("<first : move "), std::string::npos);
}

}  // namespace
