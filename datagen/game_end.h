#pragma once

#include <optional>

#include "board/game_history.h"
#include "datagen/game_record.h"

struct GameEnd {
  GameResult result;
  EndReason reason;

  bool operator==(const GameEnd&) const = default;
};

// The end of the game by its rules in the history's current position, if it
// has ended: mate, stalemate, insufficient material, the fifty-move rule
// (unless the hundredth ply mated) or the third occurrence of the position.
// The history holds the whole game: its first entry was played from the
// game's first position. Positions compare by hash, which holds the
// en-passant square after every double pawn push, so the position right
// after one is never taken for a repetition of a later one.
std::optional<GameEnd> gameEndByRules(const GameHistory& history);
