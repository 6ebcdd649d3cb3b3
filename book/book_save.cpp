/*
 * Serializes a book table in little-endian byte order: a header whose first four bytes hold the
 * slot count, then every slot, empty ones included, as an 8-byte key and two 4-byte point counts.
 * Book::save hands this writer to replaceFile, so the existing file is replaced only once the
 * whole table is written.
 */
#include <algorithm>
#include <string>

#include "book/book.h"
#include "common/file_io.h"
#include "common/little_endian.h"
#include "common/replace_file.h"

namespace {

// Slots encoded per write; the buffer lives on the stack.
constexpr uint32_t SLOTS_PER_WRITE = 256;

bool writeTable(int descriptor, const Book& book) {
  uint8_t header[BOOK_HEADER_SIZE];
  putLittleEndian(header, book.slotCount, 4);
  if (!writeAll(descriptor, header, sizeof header)) return false;
  uint8_t buffer[SLOTS_PER_WRITE * BOOK_SLOT_SIZE];
  for (uint32_t done = 0; done < book.slotCount;) {
    // The last batch takes the remainder: 600 slots are written as 256, 256 and 88.
    uint32_t batch = std::min(SLOTS_PER_WRITE, book.slotCount - done);
    for (uint32_t k = 0; k < batch; k++) {
      const BookEntry& entry = book.entries[done + k];
      uint8_t* slot = buffer + k * BOOK_SLOT_SIZE;
      putLittleEndian(slot, entry.key, 8);
      putLittleEndian(slot + 8, entry.whitePoints, 4);
      putLittleEndian(slot + 12, uint32_t(entry.blackPoints), 4);
    }
    if (!writeAll(descriptor, buffer, batch * BOOK_SLOT_SIZE)) return false;
    done += batch;
  }
  return true;
}

}  // namespace

bool Book::save(const std::string& path) const {
  return replaceFile(path, [this](int descriptor) { return writeTable(descriptor, *this); });
}
