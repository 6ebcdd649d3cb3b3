/*
 * Tests the text command that prints network scores for a FEN argument, or for each line of a file
 * after --epd, by capturing stdout and stderr around printNetworkScores. SetUp loads the generated
 * network globally. A score goes to stdout as a signed number right-aligned in six characters, two
 * spaces and the FEN rebuilt from its fields. Errors go to stderr and end in \r\n.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "eval/network_scores.h"
#include "support/global_network_scope.h"
#include "support/network_file_builder.h"
#include "support/temp_files.h"

namespace {

// Black is to move, with pieces hanging for both sides; the network scores it +106 for Black and
// -106 with White to move.
constexpr const char* HANGING_PIECES = "4k3/8/8/8/N2q3R/8/8/4K3 b - - 0 1";

struct Output {
  std::string out;
  std::string err;
};

Output runNnueCommand(const std::string& argument) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Both streams are captured before the call, so everything it prints is read back afterwards.
  printNetworkScores(argument);
  Output output;
  output.err = testing::internal::GetCapturedStderr();
  output.out = testing::internal::GetCapturedStdout();
  return output;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The "nnue" command with the shipped network, which scores the start
// position 0 and HANGING_PIECES 106 for Black.
class NetworkScoresTest : public testing::Test {
 protected:
  void SetUp() override { loadGeneratedNetworkGlobally(); }
  GlobalNetworkScope networkScope;
};

TEST_F(NetworkScoresTest, RefusesWithoutNetwork) {
  // Clearing the global network's flag is enough for the command to refuse and print nothing on
  // stdout.
  nnueNetwork.loaded = false;
  Output output = runNnueCommand(START_FEN);
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err, "nnue: kein Netz geladen (nnue_path in orvane.ini setzen) !\r\n");
}

TEST_F(NetworkScoresTest, ScoresOneFenText) {
  const struct {
    const char* argument;
    const char* out;
    const char* err;
  } cases[] = {
      {START_FEN, "    +0  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n", ""},
      {HANGING_PIECES, "  +106  4k3/8/8/8/N2q3R/8/8/4K3 b - - 0 1\n", ""},
      {" 4k3/8/8/8/N2q3R/8/8/4K3\tw;-  -\r\n", "  -106  4k3/8/8/8/N2q3R/8/8/4K3 w - -\n", ""},
      {"4k3/8/8/8/N2q3R/8/8/4K3 w - - 0 1 extra", "  -106  4k3/8/8/8/N2q3R/8/8/4K3 w - - 0 1\n", ""},
      {"4k3/9/8/8/8/8/8/4K3  w - -", "", "nnue: ung\u00fcltige FEN: 4k3/9/8/8/8/8/8/4K3 w - -\r\n"},
      {"startpos", "", "nnue: ung\u00fcltige FEN: startpos\r\n"},
      {"", "", ""},
      {" ;\t ", "", ""},
  };
  // Spaces, tabs and ';' separate fields and a trailing \r\n is dropped. Four fields are enough
  // and anything after six is ignored. An empty or separator-only argument prints nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    Output output = runNnueCommand(c.argument);
    EXPECT_EQ(output.out, c.out);
    EXPECT_EQ(output.err, c.err);
  }
}

TEST_F(NetworkScoresTest, ScoresEveryLineOfAFile) {
  // The second FEN sits beyond the 299 characters of the first piece of its
  // line, so it is read as a line of its own.
  std::string longLine = std::string(HANGING_PIECES) + std::string(299 - std::strlen(HANGING_PIECES), ' ') + START_FEN;
  // Lines starting with '#' and empty lines are skipped even when they hold a FEN. A bad line goes
  // to stderr while the later lines are still scored, and the last line needs no newline.
  std::string lines = std::string("# a comment: 8/8/8/8/8/8/8/8 w - -\n") + "\n" + START_FEN + "\r\n" +
                      "not a position\n" + longLine + "\n" + "4k3/8/8/8/N2q3R/8/8/4K3 w - -";
  TempFile file(bytesOf(lines));
  Output output = runNnueCommand("--epd   " + file.path());
  EXPECT_EQ(output.out,
            "    +0  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"
            "  +106  4k3/8/8/8/N2q3R/8/8/4K3 b - - 0 1\n"
            "    +0  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n"
            "  -106  4k3/8/8/8/N2q3R/8/8/4K3 w - -\n");
  EXPECT_EQ(output.err, "nnue: ung\u00fcltige FEN: not a position\r\n");
}

TEST_F(NetworkScoresTest, ReportsAFileThatCannotBeOpened) {
  const struct {
    const char* argument;
    const char* err;
  } cases[] = {
      {"--epd /nonexistent/suite.epd", "nnue: Kann /nonexistent/suite.epd nicht oeffnen !\r\n"},
      {"--epd", "nnue: Kann  nicht oeffnen !\r\n"},
      {"--epd    ", "nnue: Kann  nicht oeffnen !\r\n"},
  };
  // With no path after --epd, or only spaces, the open uses an empty name, hence the two spaces in
  // the message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    Output output = runNnueCommand(c.argument);
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.err, c.err);
  }
}

}  // namespace
