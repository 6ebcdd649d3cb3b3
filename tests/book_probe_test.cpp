#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "book/book.h"

namespace {

// Keys that belong to nobody: their start slots differ from the probed keys'.
constexpr uint64_t OTHER_KEY_HIGH = 0x5500000000000000;

struct FilledSlot {
  uint32_t index;
  uint64_t key;
};

struct ProbeCase {
  const char* what;
  uint32_t slotCount;
  std::vector<FilledSlot> filled;
  uint64_t key;
  std::optional<uint32_t> foundAt;  // nothing: not found
  uint32_t probedSlot;              // what probe gives for an insertion (slotCount: none)
};

Book bookWith(uint32_t slotCount, const std::vector<FilledSlot>& filled) {
  Book book;
  book.slotCount = slotCount;
  if (slotCount > 0) book.entries = std::make_unique<BookEntry[]>(slotCount);
  for (const FilledSlot& slot : filled) {
    book.entries[slot.index] = {slot.key, 1, 1};
    book.used++;
  }
  return book;
}

// Slot i holds a key of its own whose start slot is i.
FilledSlot other(uint32_t index) { return {index, OTHER_KEY_HIGH | index}; }

TEST(BookProbe, FindsAlongTheProbeSequenceAndNeverAtTheStopSlot) {
  const uint64_t high = uint64_t(1) << 32;  // the high half never chooses the start
  const ProbeCase cases[] = {
      {"no table", 0, {}, 7, std::nullopt, 0},
      {"at its start slot", 8, {{5, high | 13}}, high | 13, 5, 5},
      {"behind two others", 8, {other(5), other(6), {7, 13}}, 13, 7, 7},
      {"an empty slot ends the search", 8, {{6, 13}}, 13, std::nullopt, 5},
      {"key 0 is the empty mark, never found", 8, {}, 0, std::nullopt, 0},
      {"one slot: start equals stop", 1, {{0, 7}}, 7, std::nullopt, 1},
      // 2^32 - 1 is a multiple of 3 and of 5: start 0 gives stop 0.
      {"three slots, start 0: start equals stop", 3, {{0, 3}}, 3, std::nullopt, 3},
      {"five slots, start 0: start equals stop", 5, {{0, 10}}, 10, std::nullopt, 5},
      {"three slots, start 1: slots 1 and 2", 3, {other(1), {2, 4}}, 4, 2, 2},
      {"wrap-around from the last slot", 4, {other(3), other(0), {1, 7}}, 7, 1, 1},
      {"the stop slot is never examined", 4, {other(3), other(0), other(1), {2, 7}}, 7, std::nullopt, 4},
      // (0 - 1) mod 6 in uint32 is 3: from start 0 only slots 0 to 2.
      {"six slots, start 0 stops before slot 3", 6, {other(0), other(1), other(2), {3, 6}}, 6, std::nullopt, 6},
      {"full table", 4, {other(0), other(1), other(2), other(3)}, 9, std::nullopt, 4},
      {"first empty slot after wrapping", 4, {other(3)}, 7, std::nullopt, 0},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Book book = bookWith(c.slotCount, c.filled);
    const BookEntry* entry = book.find(c.key);
    if (c.foundAt) {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry - book.entries.get(), *c.foundAt);
      EXPECT_EQ(entry->key, c.key);
    } else {
      EXPECT_EQ(entry, nullptr);
    }
    EXPECT_EQ(book.probe(c.key), c.probedSlot);
  }
}

TEST(BookProbe, EitherBookKnowsAPosition) {
  Books books;
  books.main = bookWith(4, {{1, 5}});
  books.learn = bookWith(4, {{2, 6}});
  EXPECT_TRUE(inEitherBook(books, 5));
  EXPECT_TRUE(inEitherBook(books, 6));
  EXPECT_FALSE(inEitherBook(books, 7));
}

}  // namespace
