#include "support/book_file_builder.h"

#include <gtest/gtest.h>

#include "board/make_move.h"
#include "board/movegen.h"
#include "support/move_strings.h"

namespace {

void appendLittleEndian(std::string& bytes, uint64_t value, int size) {
  for (int i = 0; i < size; i++) bytes += char(value >> (8 * i) & 0xFF);
}

}  // namespace

BookFileBuilder::BookFileBuilder(uint32_t slotCount) : slots_(slotCount, BookEntry{0, 0, 0}) {}

BookFileBuilder& BookFileBuilder::at(uint32_t index, uint64_t key, uint32_t whitePoints, int32_t blackPoints) {
  slots_.at(index) = {key, whitePoints, blackPoints};
  return *this;
}

BookFileBuilder& BookFileBuilder::add(uint64_t key, uint32_t whitePoints, int32_t blackPoints) {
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
    appendLittleEndian(bytes, uint32_t(slot.blackPoints), 4);
  }
  return bytes;
}

uint64_t keyAfter(const Board& position, const std::string& move) {
  Board board = position;
  Move word = moveOf(move);
  EXPECT_TRUE(isLegalMove(board, word)) << board.toFen() << ' ' << move;
  makeMove(board, board.squares[moveFrom(word)], word);
  return board.hash;
}
