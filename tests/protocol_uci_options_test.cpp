/*
 * Drives the engine program through UciSession to check setoption handling. Fixed-depth node
 * counts show which spellings of ClearHash and Hash empty the transposition table, and the uci
 * option list shows how named parameters are stored and echoed. With Gaviota support built, it
 * also checks that tables found at start-up or through NalimovPath turn a queen-against-rook
 * search into a mate score, and that UseNalimov switches them off and on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "support/text_lines.h"
#include "support/uci_session.h"

namespace {

// The node count of a summary line.
uint64_t summaryNodes(const std::vector<std::string>& lines) {
  // The summary line sits just before the bestmove line, so at least two lines are needed.
  EXPECT_GE(lines.size(), 2u);
  std::istringstream words(lines[lines.size() - 2]);
  // Reads word by word and returns the number after the first "nodes".
  for (std::string word; words >> word;)
    if (word == "nodes") {
      uint64_t nodes = 0;
      words >> nodes;
      return nodes;
    }
  ADD_FAILURE() << "no node count";
  return 0;
}

// A fixed search of the start position; the FEN form also clears the
// history table, so only the transposition table carries over.
uint64_t searchNodes(UciSession& session, const std::string& option = "") {
  // Resetting the position each time leaves the option under test and the table as the only
  // differences between runs.
  session.send(std::string("position fen ") + START_FEN);
  if (!option.empty()) session.send(option);
  // The huge movetime leaves depth 6 as the limit that ends the search, so equal tables give equal
  // node counts.
  return summaryNodes(session.exchange("go depth 6 movetime 600000", "bestmove"));
}

TEST(UciOptions, HashAndClearHashEmptyTheTable) {
  UciSession session;
  // A fresh session starts with an empty table, and its count is the reference for every later
  // emptied table.
  uint64_t empty = searchNodes(session);
  EXPECT_NE(searchNodes(session), empty);  // the table helps the repeated search
  for (const char* emptying :
       {"setoption name ClearHash", "setoption name Clear Hash", "setoption name Hash value 64"}) {
    SCOPED_TRACE(emptying);
    // Each form must bring back exactly the fresh-table count; Hash value 64 empties the table
    // even at its listed default size.
    EXPECT_EQ(searchNodes(session, emptying), empty);
  }
  // Extra words, a partial name or a different case leave the table as it was, so the count
  // differs from the fresh one.
  for (const char* keeping : {"setoption name Clear Hash now", "setoption name Clear", "setoption name clearhash"}) {
    SCOPED_TRACE(keeping);
    EXPECT_NE(searchNodes(session, keeping), empty);
  }
  EXPECT_EQ(session.quit().exitStatus, 0);
}

TEST(UciOptions, ParametersAreSetByNameAndListedWithTheirValues) {
  UciSession session;
  // "1x" is expected to be read as 1, and a missing value as 0; unknown names, Logfile and
  // book_mix must add no lines.
  for (const char* option : {"setoption name resign value 500", "setoption name material_only value true",
                             "setoption name book_mix value 7", "setoption name Hash value 16",
                             "setoption name NoSuchOption value 1", "setoption name Logfile value orvane.log",
                             "setoption name ext_check value 1x", "setoption name ms_prune_first"}) {
    session.send(option);
  }
  std::vector<std::string> options = session.exchange("uci", "uciok");
  auto listed = [&](const std::string& line) { return std::count(options.begin(), options.end(), line) == 1; };
  // 2 id lines, the 34 option lines of the handshake and uciok, so any new option changes this
  // count.
  EXPECT_EQ(options.size(), 37u);
  // Each listed default shows the value set above rather than the built-in one.
  EXPECT_TRUE(listed("option name resign type spin default 500 min 0 max  3000"));
  EXPECT_TRUE(listed("option name material_only type check default true"));
  EXPECT_TRUE(listed("option name ext_check type spin default 1 min 0 max  192"));
  EXPECT_TRUE(listed("option name ms_prune_first type spin default 0 min 1 max  40"));
  // "Hash" resizes the table but leaves the parameter alone.
  EXPECT_TRUE(listed("option name Hash type spin default 64 min 0 max  1024"));
  // book_mix is accepted without a reply but appears nowhere in the list.
  EXPECT_EQ(std::count_if(options.begin(), options.end(),
                          [](const std::string& line) { return line.find("book_mix") != std::string::npos; }),
            0);
  ProgramResult end = session.quit();
  // None of the setoption commands writes to standard output.
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.exitStatus, 0);
}

#ifdef ORVANE_HAVE_GAVIOTA

// The 3-piece tables of Debian's gaviotatb package.
constexpr const char* TABLE_ROOT = "/usr/share/gaviotatb";

// White wins the rook and then the table knows the mate: 10 moves.
constexpr const char* QUEEN_AGAINST_ROOK = "8/8/4k3/8/8/2r5/1Q6/K7 w - - 0 1";
// With tables the mate shows from depth 5 on, and no ponder move follows the best move.
const std::string WITH_TABLES =
    "info time * depth 5 seldepth 8 nodes * nps * tbhits 2 score mate 10 pv b2c3\n"
    "info time * depth 6 seldepth 10 nodes * nps * tbhits 13 score mate 10 pv b2c3\n"
    "info depth 6 seldepth 12 time * nodes * nps *\n"
    "bestmove b2c3\n";
// Without tables the same search reports only a centipawn edge, from depth 3 on.
const std::string WITHOUT_TABLES =
    "info time * depth 3 seldepth 6 nodes * nps * tbhits 0 score cp 904 pv b2c3 e6d5 c3b3 d5d6 b3d3 d6e7\n"
    "info time * depth 4 seldepth 8 nodes * nps * tbhits 0 score cp 906 pv b2c3 e6d5 c3e3 d5d6 e3e4\n"
    "info time * depth 5 seldepth 8 nodes * nps * tbhits 0 score cp 906 pv b2c3 e6d5 c3e3 d5d6 e3e4\n"
    "info time * depth 6 seldepth 10 nodes * nps * tbhits 0 score cp 906 pv b2c3 e6d5 c3e3 d5d6 e3e4 d6d7\n"
    "info depth 6 seldepth 12 time * nodes * nps *\n"
    "bestmove b2c3 ponder e6d5\n";

// A search that starts from empty tables every time.
std::string tableSearch(UciSession& session) {
  // Clearing first keeps stored tablebase scores from an earlier run out of the next one, so each
  // output depends only on whether tables are in use.
  session.send("setoption name ClearHash");
  session.send(std::string("position fen ") + QUEEN_AGAINST_ROOK);
  return maskedTranscript(joinLines(session.exchange("go depth 6 movetime 600000", "bestmove")));
}

// The library reports what it registers on standard error; standard output
// carries protocol lines only.
TEST(UciTablebases, FoundAtStartUpOrThroughNalimovPathAndSwitchedByUseNalimov) {
  {
    // The session's start-up text names egtb_path. "isready" must still get readyok alone, since
    // registration reports go to standard error.
    UciSession session(std::string("egtb_path=") + TABLE_ROOT + "\n");
    EXPECT_EQ(session.exchange("isready", "readyok"), std::vector<std::string>{"readyok"});
    EXPECT_EQ(tableSearch(session), WITH_TABLES);
    session.send("setoption name UseNalimov value false");
    EXPECT_EQ(tableSearch(session), WITHOUT_TABLES);
    session.send("setoption name UseNalimov value true");
    // An out-of-range cache size must not turn the tables off.
    session.send("setoption name NalimovCache value 99999999999");
    EXPECT_EQ(tableSearch(session), WITH_TABLES);
    EXPECT_EQ(session.quit().out, "");
  }
  {
    // Without the start-up path no tables are used, and a directory that does not exist changes
    // nothing.
    UciSession session;
    EXPECT_EQ(tableSearch(session), WITHOUT_TABLES);
    session.send("setoption name NalimovPath value /nonexistent");
    EXPECT_EQ(tableSearch(session), WITHOUT_TABLES);
    // Naming the real root at run time brings the mate score back within the same session.
    session.send(std::string("setoption name NalimovPath value ") + TABLE_ROOT);
    EXPECT_EQ(tableSearch(session), WITH_TABLES);
    EXPECT_EQ(session.quit().out, "");
  }
}

#endif

}  // namespace
