#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "board/game_history.h"
#include "board/move_list.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "support/uci_session.h"

namespace {

// Debian installs the adapter outside root's PATH.
constexpr const char* POLYGLOT_PATHS[] = {"/usr/games/polyglot", "/usr/bin/polyglot"};
constexpr int ENGINE_MOVES = 8;

std::string polyglotProgram() {
  for (const char* path : POLYGLOT_PATHS)
    if (access(path, X_OK) == 0) return path;
  return "";
}

// PolyGlot drives the engine over UCI and offers it on XBoard.
std::string polyglotIni(const std::string& engineDirectory) {
  return "[PolyGlot]\n"
         "EngineDir = " +
         engineDirectory +
         "\n"
         "EngineCommand = " +
         AVX2_PROGRAM +
         "\n"
         "Book = false\n"
         "Log = false\n"
         "[Engine]\n"
         "Hash = 16\n";
}

// The XBoard side of the adapter plays against the engine: the engine opens
// the game, the test answers every move with the first legal move of the
// position, and each engine move must be legal and come exactly once.
TEST(UciUnderPolyglot, PlaysAGameOfLegalMoves) {
  std::string polyglot = polyglotProgram();
  if (polyglot.empty()) GTEST_SKIP() << "polyglot is not installed";
  EngineDirectory directory;
  std::string ini = directory.write("polyglot.ini", polyglotIni(directory.path()));
  ChildProcess adapter(directory.path(), polyglot, {ini});
  adapter.send("xboard");
  adapter.send("protover 2");
  std::vector<std::string> features = adapter.readUntil("feature done=1");
  ASSERT_FALSE(features.empty());
  ASSERT_EQ(features.back(), "feature done=1");

  Board board;
  auto game = std::make_unique<GameHistory>(&board);
  adapter.send("new");
  adapter.send("sd 2");
  adapter.send("go");
  for (int played = 1; played <= ENGINE_MOVES; played++) {
    std::vector<std::string> lines = adapter.readUntil("move ");
    ASSERT_FALSE(lines.empty()) << "no move " << played;
    std::string text = lines.back().substr(std::string("move ").size());
    Move move;
    ASSERT_TRUE(parseCoordinateMove(text, move) && isLegalMove(board, move)) << lines.back();
    game->recordMove(move, true);
    if (played == ENGINE_MOVES) break;
    MoveList replies;
    replies.count = 0;
    generateMoves(board, replies);
    ASSERT_GT(replies.count, 0) << "the game ended early";
    game->recordMove(replies.moves[0], false);
    adapter.send("usermove " + moveToText(replies.moves[0]));
  }
  adapter.send("quit");
  std::vector<std::string> rest = adapter.readUntil("move ");
  EXPECT_TRUE(rest.empty() || rest.back().rfind("move ", 0) != 0) << "a move nobody asked for";
  EXPECT_EQ(adapter.finish(), 0);
}

}  // namespace
