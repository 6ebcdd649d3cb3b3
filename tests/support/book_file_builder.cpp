/*
 * Builds book file images in memory. Slots start with key 0, which marks a free slot, and are
 * filled at a given index or by linear probing. bytes() writes the 4-byte slot count and then 16
 * bytes for each slot.
 */
#include "support/book_file_builder.h"

#include "support/little_endian.h"
#include "support/move_strings.h"

BookFileBuilder::BookFileBuilder(uint32_t slotCount) : slots_(slotCount, BookEntry{0, 0, 0}) {}

BookFileBuilder& BookFileBuilder::at(uint32_t index, uint64_t key, uint32_t whitePoints, int32_t blackPoints) {
  slots_.at(index) = {key, whitePoints, blackPoints};
  return *this;
}

BookFileBuilder& BookFileBuilder::add(uint64_t key, uint32_t whitePoints, int32_t blackPoints) {
  // Probing starts at the low 32 bits of the key modulo the slot count and wraps around: with 64
  // slots, a low word of 130 starts at slot 2. Nothing stops the loop on a full table, so callers
  // must leave room.
  size_t index = uint32_t(key) % slots_.size();
  while (slots_[index].key != 0) index = (index + 1) % slots_.size();
  return at(uint32_t(index), key, whitePoints, blackPoints);
}

std::string BookFileBuilder::bytes() const {
  std::string bytes;
  appendLittleEndian(bytes, slots_.size(), 4);
  for (const BookEntry& slot : slots_) {
    appendLittleEndian(bytes, slot.key, 8);
    appendLittleEndian(bytes, slot.whitePoints, 4);
    // The signed points are written as their two's-complement bit pattern.
    appendLittleEndian(bytes, uint32_t(slot.blackPoints), 4);
  }
  return bytes;
}

uint64_t keyAfter(const Board& position, const std::string& move) {
  // Works on a copy, so the caller's position is left as it was.
  Board board = position;
  playLegalMove(board, move);
  return board.hash;
}
