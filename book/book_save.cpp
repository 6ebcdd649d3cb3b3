#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "book/book.h"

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

bool writeAll(int descriptor, const uint8_t* data, size_t length) {
  while (length > 0) {
    ssize_t written = ::write(descriptor, data, length);
    if (written <= 0) return false;
    data += written;
    length -= size_t(written);
  }
  return true;
}

bool writeTable(int descriptor, const Book& book) {
  uint8_t header[BOOK_HEADER_SIZE];
  putUint32(header, book.slotCount);
  if (!writeAll(descriptor, header, sizeof header)) return false;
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
    if (!writeAll(descriptor, buffer, batch * BOOK_SLOT_SIZE)) return false;
    done += batch;
  }
  return true;
}

}  // namespace

bool Book::save(const std::string& path) const {
  // One name per process: two engines sharing a folder never write the same
  // temporary file.
  std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (descriptor < 0) return false;
  bool written = writeTable(descriptor, *this) && ::fsync(descriptor) == 0;
  written = ::close(descriptor) == 0 && written;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}
