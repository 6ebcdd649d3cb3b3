#include <algorithm>
#include <string>

#include "book/book.h"
#include "eval/replace_file.h"

namespace {

// Slots encoded per write; the buffer lives on the stack.
constexpr uint32_t SLOTS_PER_WRITE = 256;

void putUint32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; i++) p[i] = uint8_t(value >> (8 * i));
}

void putUint64(uint8_t* p, uint64_t value) {
  putUint32(p, uint32_t(value));
  putUint32(p + 4, uint32_t(value >> 32));
}

bool writeTable(int descriptor, const Book& book) {
  uint8_t header[BOOK_HEADER_SIZE];
  putUint32(header, book.slotCount);
  if (!writeAllBytes(descriptor, header, sizeof header)) return false;
  uint8_t buffer[SLOTS_PER_WRITE * BOOK_SLOT_SIZE];
  for (uint32_t done = 0; done < book.slotCount;) {
    uint32_t batch = std::min(SLOTS_PER_WRITE, book.slotCount - done);
    for (uint32_t k = 0; k < batch; k++) {
      const BookEntry& entry = book.entries[done + k];
      uint8_t* slot = buffer + k * BOOK_SLOT_SIZE;
      putUint64(slot, entry.key);
      putUint32(slot + 8, entry.whitePoints);
      putUint32(slot + 12, uint32_t(entry.blackPoints));
    }
    if (!writeAllBytes(descriptor, buffer, batch * BOOK_SLOT_SIZE)) return false;
    done += batch;
  }
  return true;
}

}  // namespace

bool Book::save(const std::string& path) const {
  return replaceFile(path, [this](int descriptor) { return writeTable(descriptor, *this); });
}
