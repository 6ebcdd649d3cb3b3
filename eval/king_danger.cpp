#include "eval/king_danger.h"

#include <algorithm>
#include <bit>

namespace {

// Unlike attackerCount, the shifted words are not masked: the pawn flags and
// the knight count also light the flag bits below them, so a pawn attack
// counts two or three times and each knight up to three times.
int attackCount(AttackWord w) {
  return std::popcount((w | w >> 1 | w >> 2) & ONE_BIT_PER_ATTACKER_FIELD) + int(w >> KNIGHT_COUNT_SHIFT);
}

}  // namespace

int32_t kingDanger(const Board& board, int colour) {
  Square king = board.kingSquare(colour);
  int opponent = colour ^ 1;
  int32_t danger = attackCount(board.attacks.word[king][opponent]);
  for (int file = std::max(fileOf(king) - 1, 0); file <= std::min(fileOf(king) + 1, 7); ++file) {
    for (int rank = std::max(rankOf(king) - 1, 0); rank <= std::min(rankOf(king) + 1, 7); ++rank) {
      danger += attackCount(board.attacks.word[makeSquare(file, rank)][opponent]);
    }
  }
  return danger;
}
