#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "config/params.h"
#include "protocol/pv_viewer.h"
#include "protocol/uci_gui.h"
#include "protocol/xboard_gui.h"
#include "search/engine.h"
#include "search/transposition_table.h"
#include "support/global_network_scope.h"
#include "support/temp_files.h"

namespace {

constexpr FrontEndLimits TIGHT = {
    .maxSearchDepth = 2, .maxPerftDepth = 2, .maxTableMegabytes = 1, .fileCommands = false};

// A front end driven command by command in this process with its PV viewer
// attached, as its input loop would drive it.
template <class FrontEnd>
class LimitedFrontEnd : public testing::Test {
 protected:
  void SetUp() override {
    registerParameters();
    loadGeneratedNetworkGlobally();
    tableBits = transpositionTable.bits();
    transpositionTable.clear();
    gui = std::make_unique<FrontEnd>();
    gui->useController(gui->dynamicController);
    viewer = std::make_unique<PVViewer>(*gui->engine, *gui);
    gui->engine->addListener(viewer.get());
  }

  void TearDown() override {
    gui.reset();
    transpositionTable.resize(tableBits);
    registerParameters();
  }

  void send(const std::string& line) { ASSERT_TRUE(gui->handleCommand(line)) << line; }
  Engine& engine() { return *gui->engine; }
  void waitUntilIdle() {
    while (engine().threadState != THREAD_IDLE) std::this_thread::yield();
  }

  GlobalNetworkScope networkScope;
  int tableBits = 0;
  std::unique_ptr<FrontEnd> gui;
  std::unique_ptr<PVViewer> viewer;
};

using LimitedUci = LimitedFrontEnd<UciGUI>;
using LimitedXBoard = LimitedFrontEnd<XBoardGUI>;

// Every search ends at the depth limit, whatever "go" asked for, with its
// summary line; an infinite search still holds its move until "stop".
TEST_F(LimitedUci, SearchesEndAtTheDepthLimit) {
  gui->limits = TIGHT;
  for (const char* go : {"go depth 9", "go infinite", "go wtime 100000 btime 100000"}) {
    testing::internal::CaptureStdout();
    send("position startpos");
    send(go);
    waitUntilIdle();
    send("stop");
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(engine().maxDepth, 2) << go;
    EXPECT_NE(output.find("info depth 2 seldepth "), std::string::npos) << go << "\n" << output;
    EXPECT_NE(output.find("\nbestmove "), std::string::npos) << go << "\n" << output;
  }
}

TEST_F(LimitedUci, WithoutLimitsGoDepthIsKept) {
  send("go depth 3");
  waitUntilIdle();
  send("stop");
  EXPECT_EQ(engine().maxDepth, 3);
}

TEST_F(LimitedUci, TableOptionsStayWithinTheLimit) {
  gui->limits = TIGHT;
  send("setoption name Hash value 64");
  EXPECT_EQ(transpositionTable.bits(), TranspositionTable::bitsForHash(1));
  gui->limits = FrontEndLimits{};
  send("setoption name Hash value 2");
  EXPECT_EQ(transpositionTable.bits(), TranspositionTable::bitsForHash(2));
}

// The tablebase path is not even looked at: the library reports nothing.
TEST_F(LimitedUci, WithoutFileCommandsTheTablebasePathIsIgnored) {
  gui->limits = TIGHT;
  testing::internal::CaptureStderr();
  send("setoption name NalimovPath value /no/such/folder");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(engine().useTablebases);
}

TEST_F(LimitedXBoard, SearchesEndAtTheDepthLimit) {
  gui->limits = TIGHT;
  send("xboard");
  send("nopost");
  for (const char* start : {"go", "analyze"}) {
    send("new");
    send("sd 9");
    send(start);
    EXPECT_EQ(engine().maxDepth, 2) << start;
    send("exit");
  }
}

TEST_F(LimitedXBoard, PerftCountsToTheDepthLimit) {
  gui->limits = TIGHT;
  testing::internal::CaptureStdout();
  send("perft 5");
  EXPECT_TRUE(testing::internal::GetCapturedStdout().starts_with(" 2 : 400.000000 "));
}

// Each of these commands reads a named file (or runs the benchmark for
// minutes); without file commands they do nothing at all.
TEST_F(LimitedXBoard, WithoutFileCommandsTheToolsDoNothing) {
  gui->limits = TIGHT;
  for (const char* command : {"tests", "solve missing.epd 1", "evaltest missing.epd", "nnue --epd missing.epd"}) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    send(command);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << command;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << command;
  }
  testing::internal::CaptureStderr();
  gui->limits = FrontEndLimits{};
  send("nnue --epd missing.epd");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "nnue: Kann missing.epd nicht oeffnen !\r\n");
}

// A finished game is not learned, so the learn book is not written.
TEST_F(LimitedXBoard, WithoutFileCommandsAGameIsNotLearned) {
  TempDirectory directory;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(directory.path());
  gui->limits = TIGHT;
  send("xboard");
  send("new");
  send("force");
  send("e2e4");
  send("result 1-0 {White wins}");
  EXPECT_FALSE(std::filesystem::exists(LEARN_BOOK_FILE));
  EXPECT_EQ(gui->engine->books->learn.slotCount, 0u);
  std::filesystem::current_path(previous);
}

}  // namespace
