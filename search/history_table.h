#pragma once

#include <cstdint>

#include "board/types.h"

// Quiet-move history: how much each (moved piece, destination) pair has
// caused cutoffs, weighted by depth. One table serves every search of the
// process. `maximum` is never below any entry; after every reward no entry
// exceeds MAX_HISTORY_ENTRY, so entries never wrap.
struct HistoryTable {
  static constexpr uint32_t MAX_HISTORY_ENTRY = 1u << 30;  // past this every entry is halved
  static constexpr int AGING_SHIFT = 4;                    // each search starts with entries / 16
  static constexpr int SCORE_BITS = 8;                     // contributions are scaled into 0..255

  uint32_t entries[12][64];
  uint32_t maximum;

  void clear();
  // Divides every entry and the maximum by 16.
  void age();
  // A quiet cutoff by `piece` moving to `to` at `depth` (1/64 ply, before
  // extensions): negative depths add nothing, others ((depth / 64) + 1)^2,
  // at most MAX_HISTORY_ENTRY. When the maximum passes MAX_HISTORY_ENTRY every
  // entry is halved.
  void reward(int piece, Square to, int depth);
  // The right shift that scales every entry into 0..255: with b the bit length
  // of the maximum, b - 8 when b > 8, else b (small tables contribute nothing).
  int scoreShift() const;
  uint32_t score(int piece, Square to) const { return entries[piece][to] >> scoreShift(); }
};

extern HistoryTable historyTable;
