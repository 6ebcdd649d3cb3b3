#pragma once

#include <cstdint>

// The hash keys, drawn once at start-up from the fixed-seed generator so that
// every run computes the same hashes. `castle` is indexed like
// Board::castleRights: [0] white queen-side, [1] black queen-side,
// [2] white king-side, [3] black king-side. epKey[64] is the "no en-passant
// square" key; a hash always holds exactly one en-passant key.
struct ZobristKeyTable {
  uint64_t side;
  uint64_t castle[4];
  uint64_t epKey[65];
  uint64_t pieceSquare[12][64];
};

extern ZobristKeyTable ZobristKeys;

// MT19937 with the linear-recurrence seeding of its first published version.
class Mt19937 {
 public:
  explicit Mt19937(uint32_t seed);
  uint32_t next();

 private:
  void regenerate();
  uint32_t state[624];
  int index;
};

constexpr uint32_t ZOBRIST_SEED = 12347;

// Draws every key in its fixed order: side, castling (white king-side, white
// queen-side, black king-side, black queen-side), epKey[0..64], then
// pieceSquare[piece][square]; each key takes two draws, low half first.
void drawZobristKeys(Mt19937& generator);
