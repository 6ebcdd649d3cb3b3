/*
 * Passes attackerCount to the shared template that walks the king zone.
 */
#include "board/king_zone.h"

int32_t kingZoneCount(const Board& board, int colour, int attacker) {
  return sumOverKingZone(board, colour, attacker, attackerCount);
}
