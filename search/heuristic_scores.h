#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/search_ply.h"

// What the ordering heuristics read of the position besides the move itself,
// computed once per scoring pass over a list.
struct OrderingPosition {
  const Board& board;
  int side;               // the side to move
  uint64_t hanging;       // its pieces the opponent attacks and it does not defend
  uint64_t enemyHanging;  // the opponent's pieces it attacks and the opponent does not defend

  explicit OrderingPosition(const Board& board);
};

// Main-search phase-2 score of a move that has no trusted score: captures by
// victim and attacker, the risk to the capturer, undefended victims and the
// threats a capture removes, plus the capture-killer bonus, all x 256; quiet
// killers at fixed scores; other quiet moves by promotion value, the mover's
// safety and the killers two plies above, x 256, plus the history.
int32_t heuristicScore(const SearchPly& ply, const OrderingPosition& position, Move move);

// Root score of a move other than the root's principal-variation move:
// captures by mvvLva alone, the root killers at fixed small scores, other
// quiet moves by the mover's safety.
int32_t rootScore(const SearchPly& ply, const OrderingPosition& position, Move move);
