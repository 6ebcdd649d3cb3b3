#pragma once

#include <atomic>
#include <cstdint>
#include <random>

#include "datagen/adjudicator.h"
#include "datagen/game_record.h"
#include "datagen/node_limit_controller.h"
#include "datagen/silent_protocol.h"

constexpr uint64_t DEFAULT_SOFT_NODES = 5000;
// The hard limit of a search as a multiple of the soft one when none is given.
// An iteration costs several times the one before it, so a search that passes
// the soft limit mostly ends at the hard one: at 2x a move costs about 9000
// nodes on average with the soft default, at 4x about 14000.
constexpr uint64_t DEFAULT_HARD_NODES_FACTOR = 2;

struct SelfPlaySettings {
  uint64_t softNodes = DEFAULT_SOFT_NODES;
  uint64_t hardNodes = DEFAULT_SOFT_NODES * DEFAULT_HARD_NODES_FACTOR;
  bool adjudicate = true;  // end games by score (Adjudicator) as well as by the rules
};

// Plays the engine against itself on the calling thread with the process's
// network, transposition table and history table. Every move is searched
// with the node limits; no clock decides anything, and each game starts from
// empty tables, so a game depends only on its seed, the settings and the
// network.
class SelfPlay {
 public:
  // Openings are 8 or 9 random plies from the start position; one whose
  // search score lies beyond OPENING_SCORE_LIMIT is drawn again.
  static constexpr int OPENING_MIN_PLIES = 8;
  static constexpr int OPENING_EXTRA_PLY_CHOICES = 2;
  static constexpr int32_t OPENING_SCORE_LIMIT = 1000;

  SelfPlay(const SelfPlaySettings& settings, const std::atomic<bool>& interrupt);

  // Plays the game of `gameSeed` into `game`: the random opening plies (not
  // searched, NO_SCORE), then every move searched until the rules or the
  // adjudicator end the game. The record starts at the standard start
  // position. False when `interrupt` was set: the game is unfinished.
  bool playGame(uint64_t gameSeed, GameRecord& game);

  // Nodes searched by every game so far.
  uint64_t nodes() const { return nodes_; }

 private:
  struct SearchResult {
    Move move;
    int32_t score;  // side to move's view
  };

  void startGame();
  // Plays random legal plies onto the game; false when the game ended on the
  // way or at their end.
  bool playRandomPlies(std::mt19937_64& random, GameRecord& game);
  // Draws openings until one is accepted; its search result is `first`.
  bool playOpening(std::mt19937_64& random, GameRecord& game, SearchResult& first);
  // Searches the current position; false when interrupted.
  bool search(SearchResult& result);
  void playMove(GameRecord& game, Move move, int16_t score);

  SelfPlaySettings settings_;
  const std::atomic<bool>& interrupt_;
  SilentProtocol protocol_;
  NodeLimitController controller_;
  Adjudicator adjudicator_;
  uint64_t nodes_ = 0;
};
