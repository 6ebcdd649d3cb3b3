#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/board.h"
#include "datagen/game_record.h"

// Which recorded positions become training positions. A position is kept
// when every enabled test passes; the tests are counted in this order, each
// dropped position under the first test it fails.
struct PositionFilter {
  int32_t minPly = 16;                    // plies played since the record's start position
  bool dropInCheck = true;                // the side to move is in check
  bool dropCapturesAndPromotions = true;  // the recorded best move captures or promotes
  bool dropMateScores = true;             // the score is a mate (or tablebase) score
  int32_t minMen = 4;                     // men on the board, kings included; 0 keeps all
};

// Scored positions seen and what the filter did with them.
struct FilterCounts {
  uint64_t scored = 0;  // positions with a search score
  uint64_t kept = 0;
  uint64_t early = 0;  // dropped for each reason, in the filter's order
  uint64_t inCheck = 0;
  uint64_t tactical = 0;
  uint64_t mate = 0;
  uint64_t fewMen = 0;

  void add(const FilterCounts& other);
};

// One training position, valid during the callback that receives it.
struct TrainingPosition {
  const Board* board;  // the position before the move; board->sideToMove() is the side to move
  Move move;           // the best move of the search, played in the game
  int32_t score;       // search score in centipawns, side to move's view
  float result;        // the game's result from the side to move's view: 1 win, 0.5 draw, 0 loss
  int32_t ply;         // plies played since the record's start position
};

using PositionVisitor = std::function<void(const TrainingPosition&)>;

enum class ReplayStatus { OK, BAD_FEN, ILLEGAL_MOVE };

// The game's result from the view of `side` (WHITE or BLACK): 1, 0.5 or 0.
float resultForSide(GameResult result, int side);

// Replays the game from its start position, checking every move, and passes
// each scored position that the filter keeps to `visit`, in game order.
// Counts every scored position in `counts`. Stops at a start position that
// does not read or a move that is not legal (the positions before it have
// been visited). The board tables must be built (initBoardTables).
ReplayStatus expandGame(const GameRecord& game, const PositionFilter& filter, const PositionVisitor& visit,
                        FilterCounts& counts);
