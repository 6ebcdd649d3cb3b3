/*
 * Checks that a mode other than UCI is chosen only when exactly one argument follows the program
 * name and it matches a flag character for character.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/startup.h"

namespace {

TEST(StartMode, ChosenOnlyByExactlyOneArgument) {
  const struct {
    std::vector<const char*> arguments;  // after the program name
    StartMode mode;
  } cases[] = {
      {{}, StartMode::UCI},
      {{"-xboard"}, StartMode::XBOARD},
      {{"-profile"}, StartMode::PROFILE},
      {{"-xboard", "more"}, StartMode::UCI},
      {{"-profile", "-profile"}, StartMode::UCI},
      {{"xboard"}, StartMode::UCI},
      {{"-XBOARD"}, StartMode::UCI},
      {{"-xboard "}, StartMode::UCI},
  };
  for (const auto& c : cases) {
    // The program name goes first, so argv has the same layout main receives.
    std::vector<const char*> argv = {"orvane"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(startModeFromArguments(int(argv.size()), argv.data()), c.mode) << argv.size();
  }
}

}  // namespace
