#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "book/book.h"

// The bytes of a book file built slot by slot: the slot count, then every
// slot as key, whitePoints and blackPoints, little-endian, encoded here byte
// by byte and independently of the loader.
class BookFileBuilder {
 public:
  explicit BookFileBuilder(uint32_t slotCount);

  // Fills slot `index`.
  BookFileBuilder& at(uint32_t index, uint64_t key, uint32_t whitePoints, int32_t blackPoints);
  // Fills the first empty slot from (low 32 bits of key) mod slotCount on,
  // as an insertion does; the table must have room well before the stop slot.
  BookFileBuilder& add(uint64_t key, uint32_t whitePoints, int32_t blackPoints);

  std::string bytes() const;

 private:
  std::vector<BookEntry> slots_;
};

// The hash of the position after `move` (coordinate text, a legal move).
uint64_t keyAfter(const Board& position, const std::string& move);
