#include "book/book.h"

uint32_t Book::probe(uint64_t key) const {
  if (slotCount == 0) return slotCount;
  uint32_t start = uint32_t(key) % slotCount;
  uint32_t stop = (start - 1u) % slotCount;
  if (start == stop) return slotCount;
  uint32_t i = start;
  do {
    if (entries[i].key == 0 || entries[i].key == key) return i;
    i = (i + 1) % slotCount;
  } while (i != stop);
  return slotCount;
}

const BookEntry* Book::find(uint64_t key) const {
  uint32_t i = probe(key);
  // The probe stops at the key or at an empty slot; only the first is a hit.
  if (i == slotCount || entries[i].key == 0) return nullptr;
  return &entries[i];
}

bool inEitherBook(const Books& books, uint64_t key) { return books.main.find(key) || books.learn.find(key); }
