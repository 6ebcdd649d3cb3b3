/*
 * Runs the evaluation-test tool on position files written to a temporary directory and checks both
 * console streams. Stdout echoes each input line, then prints a table of names and scores between
 * separators. Stderr reports skipped lines, overflow past the line limit, or a missing file. run
 * captures stdout and stderr around a single call, so each test compares the exact text.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/params.h"
#include "support/search_fixture.h"
#include "support/temp_files.h"
#include "tools/evaluation_test.h"

namespace {

// Printed once before the table and once after it.
const char* const SEPARATOR = "\r\n=========================================================\r\n";

class EvaluationTestTool : public SearchTest {
 protected:
  void run(const std::string& content) {
    std::string path = directory.write("positions.txt", content);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    evaluationTest(*engine, path);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
  }

  TempDirectory directory;
  std::string out, err;
};

TEST_F(EvaluationTestTool, PrintsEveryLineThenTheScoresOfTheReadablePositions) {
  // Material-only scoring keeps the expected scores fixed. The lone knight scores 4.57 for White
  // to move and -4.58 for Black to move.
  params::material_only = true;
  params::eval_material = 96;
  const std::string lines[] = {
      "4k3/8/8/8/8/8/8/3NK3 w - - 0 1;white knight\n",
      "4k3/8/8/8/8/8/8/3NK3 b - - 0 1;black to move\n",
      "4k3/8/8/8/8/8/8/3NK3 w - - 0 1 no name\n",
      "8/8/8/8/8/8/8/8 w - - 0 1;no kings\n",
      "4kq2/8/8/8/8/8/8/4K3 w - -;a name longer than thirty characters\n",
      // A last line without a line feed loses its name's last character.
      "4k3/8/8/8/8/8/8/4K3 w - -;KvK",
  };
  std::string file;
  for (const std::string& line : lines) file += line;
  run(file);
  // The line without ';' is echoed, then followed by the notice and left out of the table. The
  // kingless position is echoed and reported on stderr. Names are cut or padded to thirty
  // characters.
  EXPECT_EQ(out, lines[0] + lines[1] + lines[2] + "\";\" expected !\r\n" + lines[3] + lines[4] + lines[5] + SEPARATOR +
                     "white knight                  : 4.57\r\n"
                     "black to move                 : -4.58\r\n"
                     "a name longer than thirty char: -15.00\r\n"
                     "Kv                            : 0.00\r\n" +
                     SEPARATOR);
  EXPECT_EQ(err, "Ungültige FEN, Zeile übersprungen: 8/8/8/8/8/8/8/8 w - - 0 1\r\n");
  Board last;
  ASSERT_TRUE(last.setFen("4k3/8/8/8/8/8/8/4K3 w - -"));
  // The root board is left on the last position the tool read.
  EXPECT_EQ(engine->rootBoard->hash, last.hash);
}

TEST_F(EvaluationTestTool, NetworkScoresFollowTheMaterialRules) {
  run("4k3/8/8/8/8/8/8/4K3 w - - 0 1;KvK\n"
      "4k3/8/8/8/8/8/8/2B1K3 b - - 0 1;KBvK\n"
      "4k3/8/8/8/8/8/r7/2B1K3 w - - 0 1;KBvKR\n");
  // The table begins at the first separator, after all echoed lines.
  std::string table = out.substr(out.find(SEPARATOR));
  ASSERT_EQ(table.substr(0, table.find("KBvKR")), std::string(SEPARATOR) +
                                                      "KvK                           : 0.00\r\n"
                                                      "KBvK                          : 0.00\r\n");
  // The side to move with a lone bishop against a rook never scores above 0.
  double score = std::stod(table.substr(table.find(": ", table.find("KBvKR")) + 2));
  EXPECT_LE(score, 0.0);
}

TEST_F(EvaluationTestTool, TabulatesAtMostFourThousandLines) {
  std::string file;
  // 4001 lines, p0 to p4000: only the first 4000 reach the table.
  for (int i = 0; i < 4001; i++) file += "4k3/8/8/8/8/8/8/4K3 w - -;p" + std::to_string(i) + "\n";
  run(file);
  EXPECT_NE(out.find("p3999                         : 0.00\r\n"), std::string::npos);
  EXPECT_EQ(out.find("p4000                         :"), std::string::npos);
  EXPECT_EQ(err, "Mehr als 4000 Zeilen: die weiteren werden nicht in die Tabelle aufgenommen !\r\n");
}

TEST_F(EvaluationTestTool, MissingFileIsReported) {
  std::string path = directory.path() + "/missing.txt";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  evaluationTest(*engine, path);
  // A file that cannot be opened produces nothing on stdout, only the stderr message.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kann Datei " + path + " nicht laden !\r\n");
}

}  // namespace
