#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

#include "book/book.h"
#include "common/file_handle.h"
#include "common/file_io.h"
#include "common/little_endian.h"

namespace {

// Slots decoded per read; the buffer lives on the stack.
constexpr uint32_t SLOTS_PER_READ = 256;

BookEntry decodeEntry(const uint8_t* p) {
  return {readLittleEndian64(p), readLittleEndian32(p + 8), int32_t(readLittleEndian32(p + 12))};
}

// Reads a whole book file into `table` (entries, slotCount, used); false when
// the file is shorter than its slot count announces, a read fails or the
// table cannot be allocated. Nothing is read beyond the announced slots.
bool readTable(std::FILE* file, Book& table) {
  int64_t size = fileSize(file);
  uint8_t header[BOOK_HEADER_SIZE];
  if (size < int64_t(BOOK_HEADER_SIZE) || std::fread(header, 1, BOOK_HEADER_SIZE, file) != BOOK_HEADER_SIZE) {
    return false;
  }
  uint32_t slotCount = readLittleEndian32(header);
  // At most 4 + 16 * (2^32 - 1) bytes: no overflow in 64 bits.
  if (uint64_t(size) < BOOK_HEADER_SIZE + BOOK_SLOT_SIZE * slotCount) return false;
  if (slotCount > 0) {
    table.entries.reset(new (std::nothrow) BookEntry[slotCount]);
    if (!table.entries) return false;
  }
  uint8_t buffer[SLOTS_PER_READ * BOOK_SLOT_SIZE];
  for (uint32_t done = 0; done < slotCount;) {
    uint32_t batch = std::min(SLOTS_PER_READ, slotCount - done);
    if (std::fread(buffer, BOOK_SLOT_SIZE, batch, file) != batch) return false;
    for (uint32_t k = 0; k < batch; k++) {
      BookEntry& entry = table.entries[done + k];
      entry = decodeEntry(buffer + k * BOOK_SLOT_SIZE);
      if (entry.key != 0) table.used++;
    }
    done += batch;
  }
  table.slotCount = slotCount;
  return true;
}

}  // namespace

void Book::load(const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    std::fill_n(entries.get(), slotCount, BookEntry{});
    used = 0;
    return;
  }
  // Read into a separate table so that a damaged file leaves this book alone.
  Book loaded;
  if (!readTable(file.get(), loaded)) {
    std::fprintf(stderr, "Buch %s ist beschaedigt und wird nicht geladen !\r\n", path.c_str());
    return;
  }
  entries = std::move(loaded.entries);
  slotCount = loaded.slotCount;
  used = loaded.used;
}
