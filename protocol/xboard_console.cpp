/*
 * Console-only diagnostics, dispatched until "xboard" is seen: perft, benchmark and tests, move
 * and capture lists, evaluation and network reports, test-suite solving and clearing tables. Each
 * one stops the search and holds searchLock while it uses the game board, history and engine
 * plies. The commands that read files do nothing when limits.fileCommands is off. Most results are
 * printed with printf or fprintf and "\r\n" line ends, not through writeLine.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/clock.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/perft.h"
#include "board/text_fields.h"
#include "eval/eval_report.h"
#include "eval/network_scores.h"
#include "protocol/keyword_value.h"
#include "protocol/xboard_gui.h"
#include "search/history_table.h"
#include "search/move_ordering.h"
#include "search/search_statistics.h"
#include "search/transposition_table.h"
#include "tools/benchmark.h"
#include "tools/evaluation_test.h"
#include "tools/test_suite_solver.h"

namespace {

constexpr int DEFAULT_SOLVE_SECONDS = 5;
constexpr double MS_PER_SECOND = 1000.0;
constexpr const char* MOVES_KEYWORD = "moves";
// The move list of "eval ... moves" starts this far after the keyword.
constexpr size_t MOVE_LIST_OFFSET = 6;

// "<move>(<score>) " for every move of the list, in list order.
std::string moveListText(const MoveList& list) {
  std::string text;
  // Each entry is followed by a space, so non-empty text ends with one.
  for (int i = 0; i < list.count; i++) text += moveToText(list.moves[i]) + "(" + std::to_string(list.scores[i]) + ") ";
  return text;
}

// Matches only an all-lower or all-upper suffix; ".Epd" does not count.
bool hasEpdSuffix(const std::string& name) { return name.ends_with(".epd") || name.ends_with(".EPD"); }

}  // namespace

bool XBoardGUI::perft(const std::string& rest) {
  auto lock = stopAndLock();
  int depth = leadingInt32(rest);
  // Depths outside 1 to MAX_PERFT_DEPTH are refused, while depths above limits.maxPerftDepth are
  // quietly lowered.
  if (depth < 1 || depth > MAX_PERFT_DEPTH) {
    std::fprintf(stderr, "perft: Tiefe %d liegt nicht zwischen 1 und %d !\r\n", depth, MAX_PERFT_DEPTH);
    return true;
  }
  depth = std::min(depth, limits.maxPerftDepth);
  int64_t start = nowMs();
  uint64_t count = ::perft(*board, depth);
  int64_t elapsed = nowMs() - start;
  float seconds = float(double(elapsed) / MS_PER_SECOND);
  std::printf("%2d : %9lf %5.2fs  %9dnps\r\n", depth, double(count), seconds, nodesPerSecond(count, elapsed));
  return true;
}

bool XBoardGUI::runTests(const std::string&) {
  if (!limits.fileCommands) return true;
  auto lock = stopAndLock();
  runBenchmark(*this);
  const GameHistory& history = *engine->history;
  std::fprintf(stderr, "full %.0lf part %.0lf\r\n", double(history.fullRestores), double(history.partRestores));
  return true;
}

bool XBoardGUI::listMoves(const std::string&) {
  auto lock = stopAndLock();
  SearchPly& root = engine->plies[0];
  // Ply 0's list is emptied before generation, so only this position's moves are scored and
  // listed.
  root.moves.count = 0;
  generateMoves(*board, root.moves);
  scoreRootMoves(root);
  sortMovesByScore(root.moves);
  std::fprintf(stderr, "%s\r\n", moveListText(root.moves).c_str());
  return true;
}

// Nothing scores a fresh capture list: every score shows as 0.
bool XBoardGUI::listCaptures(const std::string&) {
  auto lock = stopAndLock();
  MoveList captures{};
  generateCaptures(*board, captures);
  std::fprintf(stderr, "%s\r\n", moveListText(captures).c_str());
  return true;
}

bool XBoardGUI::evaluationTest(const std::string& rest) {
  if (!limits.fileCommands) return true;
  auto lock = stopAndLock();
  ::evaluationTest(*engine, splitAtSpaces(rest)[0]);
  return true;
}

bool XBoardGUI::networkScores(const std::string& rest) {
  // Refused only when file commands are off and the argument names a position file; other
  // arguments still run.
  if (!limits.fileCommands && namesPositionFile(rest)) return true;
  auto lock = stopAndLock();
  printNetworkScores(rest);
  return true;
}

// "eval [... moves <list>]": the moves are played on the game first.
bool XBoardGUI::evaluate(const std::string& rest) {
  auto lock = stopAndLock();
  size_t keyword = rest.find(MOVES_KEYWORD);
  if (keyword != std::string::npos) {
    size_t listStart = keyword + MOVE_LIST_OFFSET;
    // A keyword at the very end gives listStart past the text, so an empty list is passed rather
    // than calling substr out of range.
    applyMoveList(*engine->history, listStart < rest.size() ? rest.substr(listStart) : "");
    std::fprintf(stderr, "%s\r\n", board->toFen().c_str());
  }
  writeEvalReport(*engine);
  return true;
}

bool XBoardGUI::solve(const std::string& rest) {
  if (!limits.fileCommands) return true;
  auto lock = stopAndLock();
  std::vector<std::string> words = splitAtSpaces(rest);
  // The second word gives the seconds per position, or 5 when it is absent.
  int seconds = words.size() > 1 ? leadingInt32(words[1]) : DEFAULT_SOLVE_SECONDS;
  // The third argument is true when the file name lacks an .epd suffix.
  solveTestSuite(*this, words[0], !hasEpdSuffix(words[0]), seconds);
  return true;
}

bool XBoardGUI::clearHash(const std::string&) {
  auto lock = stopAndLock();
  transpositionTable.clear();
  // Clears both the transposition table and the history table.
  historyTable.clear();
  return true;
}
