#pragma once

#include <algorithm>
#include <cstdint>

#include "board/board.h"

// Sums count(attack word of `attacker` on s) over the king's own square and
// every square of the box of files and ranks next to `colour`'s king (9, 6
// or 4 squares by the edges), so the king's square is counted twice.
template <typename Count>
int32_t sumOverKingZone(const Board& board, int colour, int attacker, Count count) {
  Square king = board.kingSquare(colour);
  int32_t sum = count(board.attacks.word[king][attacker]);
  for (int file = std::max(fileOf(king) - 1, 0); file <= std::min(fileOf(king) + 1, 7); ++file) {
    for (int rank = std::max(rankOf(king) - 1, 0); rank <= std::min(rankOf(king) + 1, 7); ++rank) {
      sum += count(board.attacks.word[makeSquare(file, rank)][attacker]);
    }
  }
  return sum;
}

// The number of attackers `attacker` has on the zone of `colour`'s king, each
// attack word counted by attackerCount.
int32_t kingZoneCount(const Board& board, int colour, int attacker);
