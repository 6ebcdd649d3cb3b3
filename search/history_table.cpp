/*
 * Holds the shared quiet-move history: reward adds depth-squared credit and halves the table past
 * the cap, age divides by 16, scoreShift scales entries for ordering.
 */
#include "search/history_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

HistoryTable historyTable;

void HistoryTable::clear() {
  std::memset(entries, 0, sizeof entries);
  maximum = 0;
}

void HistoryTable::age() {
  for (auto& row : entries)
    for (uint32_t& entry : row) entry >>= AGING_SHIFT;
  maximum >>= AGING_SHIFT;
}

void HistoryTable::reward(int piece, Square to, int depth) {
  if (depth < 0) return;
  // For example, depth 130 gives 130 >> 6 = 2, so 3 plies and the entry gains 9.
  uint64_t plies = uint64_t(depth >> 6) + 1;
  uint32_t& entry = entries[piece][to];
  entry += uint32_t(std::min<uint64_t>(plies * plies, MAX_HISTORY_ENTRY));
  if (entry > maximum) maximum = entry;
  if (maximum > MAX_HISTORY_ENTRY) {
    for (auto& row : entries)
      for (uint32_t& e : row) e >>= 1;
    maximum >>= 1;
  }
}

int HistoryTable::scoreShift() const {
  int bits = std::bit_width(maximum);
  return bits > SCORE_BITS ? bits - SCORE_BITS : bits;
}
