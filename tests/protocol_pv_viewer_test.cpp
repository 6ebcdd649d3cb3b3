#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/pv_viewer.h"
#include "support/move_strings.h"
#include "support/search_fixture.h"

namespace {

// The viewer between the root search and the front end: each report reaches
// the recording front end as "pv <multiPv> <depth> <score> <moves>".
class PVViewerTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    viewer = std::make_unique<PVViewer>(*engine, protocol);
  }

  PrincipalVariation line(std::initializer_list<const char*> moves, int32_t score) {
    PrincipalVariation pv{};
    for (const char* text : moves) pv.pv[pv.pvLength++] = moveOf(text);
    pv.pvScore = score;
    return pv;
  }

  void report(const PrincipalVariation& pv, int32_t depth, int32_t multiPv = 0) {
    engine->iterationDepth = depth;
    viewer->newPV(pv, multiPv);
  }

  std::unique_ptr<PVViewer> viewer;
};

TEST_F(PVViewerTest, RepeatedLinesAreReportedOncePerDepth) {
  PrincipalVariation first = line({"e2e4", "e7e5"}, 20);
  report(first, 3);
  report(first, 3);
  report(first, 3, 2);  // the line number is not compared
  PrincipalVariation terminal = first;
  terminal.terminal = 1;  // nor the terminal flag
  report(terminal, 3);
  report(first, 4);                       // a new depth
  report(line({"e2e4", "e7e5"}, 25), 4);  // a new score
  report(line({"e2e4", "c7c5"}, 25), 4);  // new moves
  report(line({"e2e4"}, 25), 4);          // a shorter line
  report(line({"e2e4"}, 25), 4);
  EXPECT_EQ(protocol.lines(), (std::vector<std::string>{
                                  "pv 0 3 20 e2e4 e7e5",
                                  "pv 0 4 20 e2e4 e7e5",
                                  "pv 0 4 25 e2e4 e7e5",
                                  "pv 0 4 25 e2e4 c7c5",
                                  "pv 0 4 25 e2e4",
                              }));
}

TEST_F(PVViewerTest, TheFilterOutlivesASearch) {
  report(line({"d2d4"}, 10), 5);
  engine->plies[0].nodes = 1000;  // a new search with other counters
  report(line({"d2d4"}, 10), 5);
  report(line({"d2d4"}, 10), 1);
  EXPECT_EQ(protocol.lines(), (std::vector<std::string>{"pv 0 5 10 d2d4", "pv 0 1 10 d2d4"}));
}

}  // namespace
