#include "eval/king_danger.h"

#include <bit>

#include "board/king_zone.h"

namespace {

// Unlike attackerCount, the shifted words are not masked: the pawn flags and
// the knight count also light the flag bits below them, so a pawn attack
// counts two or three times and each knight up to three times.
int attackCount(AttackWord w) {
  return std::popcount((w | w >> 1 | w >> 2) & ONE_BIT_PER_ATTACKER_FIELD) + int(w >> KNIGHT_COUNT_SHIFT);
}

}  // namespace

int32_t kingDanger(const Board& board, int colour) { return sumOverKingZone(board, colour, colour ^ 1, attackCount); }
