#include "book/learning.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "config/params.h"

namespace {

constexpr int EXIT_OUT_OF_MEMORY = 10;
// The table grows once it would be more than 100/110 full.
constexpr uint32_t FILL_LIMIT_PERCENT = 110;
constexpr uint32_t PERCENT = 100;
constexpr uint32_t GROWTH_FACTOR = 2;

// A zeroed table of `slots` slots, null when it cannot be allocated.
std::unique_ptr<BookEntry[]> emptyTable(uint32_t slots) {
  return std::unique_ptr<BookEntry[]>(new (std::nothrow) BookEntry[slots]());
}

bool tooFull(const Book& book) { return book.slotCount < book.used * FILL_LIMIT_PERCENT / PERCENT; }

// Moves every slot into a table of twice the size, each to the first empty
// slot of its probe sequence there.
void doubleTable(Book& book) {
  uint32_t slots = book.slotCount * GROWTH_FACTOR;
  std::unique_ptr<BookEntry[]> old = std::move(book.entries);
  uint32_t oldSlots = book.slotCount;
  book.entries = emptyTable(slots);
  if (!book.entries) {
    std::fputs("Not enough memory !\r\n", stderr);
    std::exit(EXIT_OUT_OF_MEMORY);
  }
  book.slotCount = slots;
  book.used = 0;
  for (uint32_t i = 0; i < oldSlots; i++) {
    if (old[i].key == 0) continue;
    uint32_t slot = book.probe(old[i].key);
    if (slot == book.slotCount) continue;
    // A damaged table may hold a key in several slots; they share one here.
    if (book.entries[slot].key == 0) book.used++;
    book.entries[slot] = old[i];
  }
}

void addResult(BookEntry& entry, int32_t code) {
  if (code == LEARN_WHITE_WON || code == LEARN_DRAW) entry.whitePoints++;
  if (code == LEARN_BLACK_WON || code == LEARN_DRAW) entry.blackPoints++;
}

bool isResultCode(int32_t code) { return code == LEARN_DRAW || code == LEARN_WHITE_WON || code == LEARN_BLACK_WON; }

void record(Book& learn, uint64_t key, int32_t code) {
  if (tooFull(learn)) doubleTable(learn);
  if (!isResultCode(code)) return;
  uint32_t slot = learn.probe(key);
  if (slot == learn.slotCount) return;
  BookEntry& entry = learn.entries[slot];
  if (entry.key == 0) learn.used++;
  entry.key = key;
  addResult(entry, code);
}

}  // namespace

bool learnPositions(Books& books, const GameHistory& gameRecord, int32_t code) {
  Book& learn = books.learn;
  if (learn.slotCount == 0) {
    learn.entries = emptyTable(FIRST_LEARN_BOOK_SLOTS);
    if (!learn.entries) return false;
    learn.slotCount = FIRST_LEARN_BOOK_SLOTS;
    learn.used = 0;
  }
  int unknownInARow = 0;
  for (int m = 0; m < gameRecord.count && m <= params::learn_maxply; m++) {
    const HistoryEntry& entry = gameRecord.entries[m];
    if (inEitherBook(books, entry.hashAfter)) {
      unknownInARow = 0;
    } else if (++unknownInARow > params::learn_oubext) {
      break;
    }
    if (entry.engineMove) record(learn, entry.hashAfter, code);
  }
  return true;
}

void learnFromGame(Books& books, GameHistory& gameRecord, int32_t code) {
  if (!learnPositions(books, gameRecord, code)) return;
  if (!books.learn.save(LEARN_BOOK_FILE)) std::fputs("Kann Datei orvane.book nicht schreiben !\r\n", stderr);
  gameRecord.truncated = 1;
}
