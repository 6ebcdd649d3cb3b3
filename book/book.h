#pragma once

#include <cstdint>
#include <memory>

#include "board/board.h"

// One slot of a book file and of a book in memory, 16 bytes little-endian:
// the Board hash of the position (0 marks an empty slot) and the games
// counted for each side (a win counts 1, a draw 1 for each side).
struct BookEntry {
  uint64_t key;
  uint32_t whitePoints;
  int32_t blackPoints;
};
static_assert(sizeof(BookEntry) == 16);

// A book of positions: an open-addressing table keyed by the position hash,
// probed linearly from (low 32 bits of the key) mod slotCount.
struct Book {
  std::unique_ptr<BookEntry[]> entries;
  Board* board = nullptr;  // the engine's root Board
  uint32_t slotCount = 0;
  uint32_t used = 0;  // slots with a non-zero key
};

// The engine's two books: the main book, read only, and the learn book that
// position learning rewrites.
struct Books {
  Book main;
  Book learn;
  Board* board = nullptr;
};
