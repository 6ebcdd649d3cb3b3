/*
 * Plays self-play games: playOpening resets the engine and tables, plays random plies and searches
 * the position until its score is near level, then playGame alternates between recording the
 * searched move and searching again until the rules or the adjudicator end the game. Every move
 * goes through playMove, which keeps the record and the engine's history in step.
 */
#include "datagen/self_play.h"

#include <cstdlib>

#include "board/movegen.h"
#include "datagen/game_end.h"
#include "search/history_table.h"
#include "search/root_search.h"
#include "search/search_statistics.h"
#include "search/transposition_table.h"

namespace {

// Turns a side-to-move score into White's view for the adjudicator, e.g. 150 with Black to move
// becomes -150.
int32_t whiteView(int32_t score, int side) { return side == WHITE ? score : -score; }

}  // namespace

SelfPlay::SelfPlay(const SelfPlaySettings& settings, const std::atomic<bool>& interrupt)
    : settings_(settings), interrupt_(interrupt), controller_(settings.softNodes, settings.hardNodes, interrupt) {
  protocol_.useController(controller_);
}

// Clears everything a previous game could leave behind (history, root board, the shared
// transposition and history tables, the adjudicator), so that a game depends only on its seed.
void SelfPlay::startGame() {
  Engine& engine = *protocol_.engine;
  engine.history->clear();
  engine.rootBoard->setFen(START_FEN);
  transpositionTable.clear();
  historyTable.clear();
  adjudicator_.reset();
}

void SelfPlay::playMove(GameRecord& game, Move move, int16_t score) {
  game.plies.push_back({move, score});
  protocol_.engine->history->recordMove(move, true);
}

bool SelfPlay::playRandomPlies(std::mt19937_64& random, GameRecord& game) {
  Engine& engine = *protocol_.engine;
  // random() % 2 adds 0 or 1, so an opening has 8 or 9 plies.
  int plies = OPENING_MIN_PLIES + int(random() % OPENING_EXTRA_PLY_CHOICES);
  for (int i = 0; i < plies; i++) {
    MoveList list;
    list.count = 0;
    generateMoves(*engine.rootBoard, list);
    if (list.count == 0) return false;
    playMove(game, list.moves[random() % uint64_t(list.count)], NO_SCORE);
  }
  // An opening that already ends by the rules is rejected, just as one with no legal move on the
  // way is.
  return !gameEndByRules(*engine.history);
}

bool SelfPlay::playOpening(std::mt19937_64& random, GameRecord& game, SearchResult& first) {
  for (;;) {
    startGame();
    game.plies.clear();
    if (!playRandomPlies(random, game)) continue;
    if (!search(first)) return false;
    // A score beyond ±1000 from the side to move's view draws a new opening: 1000 is kept, while
    // -1001 or 1200 loops again.
    if (std::abs(first.score) <= OPENING_SCORE_LIMIT) return true;
  }
}

bool SelfPlay::search(SearchResult& result) {
  Engine& engine = *protocol_.engine;
  engine.bookMoves.count = 0;
  engine.stopFlag = false;
  engine.nodeEntries = 0;  // the node polls fall on the same nodes in every search
  controller_.start(NO_MOVE, 0, 0);
  searchRoot(engine);
  // Nodes are counted even when the result is discarded, including the searches of rejected
  // openings.
  nodes_ += totalNodes(engine);
  const SearchPly& root = engine.plies[0];
  // An empty root line leaves no move to play, so it ends the game as an interrupt does.
  if (interrupt_.load() || root.pvLength == 0) return false;
  result = {root.pv[0], root.pvScore};
  return true;
}

bool SelfPlay::playGame(uint64_t gameSeed, GameRecord& game) {
  std::mt19937_64 random(gameSeed);
  game.startFen.clear();
  SearchResult searched;
  if (!playOpening(random, game, searched)) return false;
  const Board& board = *protocol_.engine->rootBoard;
  for (;;) {
    int32_t ply = int32_t(game.plies.size());
    int32_t whiteScore = whiteView(searched.score, board.sideToMove());
    playMove(game, searched.move, int16_t(searched.score));
    std::optional<GameEnd> end = gameEndByRules(*protocol_.engine->history);
    if (!end && settings_.adjudicate) end = adjudicator_.addScore(ply, whiteScore);
    if (end) {
      game.result = end->result;
      game.reason = end->reason;
      return true;
    }
    if (!search(searched)) return false;
  }
}
