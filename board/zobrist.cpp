/*
 * Implements the Mersenne Twister that fills ZobristKeys, which holds keys only after
 * drawZobristKeys has run. The generator starts with its index at 624, so the first next()
 * regenerates the whole state. Each word it returns is then tempered by shifts and masks.
 */
#include "board/zobrist.h"

#include "board/board.h"

ZobristKeyTable ZobristKeys;

Mt19937::Mt19937(uint32_t seed) : index(624) {
  state[0] = seed;
  for (int i = 1; i < 624; i++) state[i] = 69069u * state[i - 1];
}

void Mt19937::regenerate() {
  constexpr uint32_t UPPER = 0x80000000u, LOWER = 0x7FFFFFFFu, MATRIX = 0x9908B0DFu;
  for (int i = 0; i < 624; i++) {
    uint32_t y = (state[i] & UPPER) | (state[(i + 1) % 624] & LOWER);
    // The update runs in place, so for the later indexes (i + 397) % 624 wraps round to words
    // already regenerated in this pass.
    state[i] = state[(i + 397) % 624] ^ (y >> 1) ^ ((y & 1) ? MATRIX : 0);
  }
  index = 0;
}

uint32_t Mt19937::next() {
  if (index >= 624) regenerate();
  uint32_t y = state[index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

namespace {

uint64_t drawKey(Mt19937& generator) {
  uint64_t low = generator.next();
  uint64_t high = generator.next();
  return low | (high << 32);
}

}  // namespace

void drawZobristKeys(Mt19937& generator) {
  ZobristKeys.side = drawKey(generator);
  for (int right : {WHITE_KING_SIDE, WHITE_QUEEN_SIDE, BLACK_KING_SIDE, BLACK_QUEEN_SIDE})
    ZobristKeys.castle[right] = drawKey(generator);
  for (uint64_t& key : ZobristKeys.epKey) key = drawKey(generator);
  for (auto& squares : ZobristKeys.pieceSquare)
    for (uint64_t& key : squares) key = drawKey(generator);
}
