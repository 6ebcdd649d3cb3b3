#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/move_list.h"

// Book file layout, all integers little-endian: the slot count (uint32), then
// that many 16-byte slots in table order, each the key (uint64), whitePoints
// (uint32) and blackPoints (int32).
constexpr uint64_t BOOK_HEADER_SIZE = 4;
constexpr uint64_t BOOK_SLOT_SIZE = 16;

// One slot of a book: the Board hash of the position (0 marks an empty slot)
// and the games counted for each side (a win counts 1, a draw 1 for each
// side), so whitePoints / (whitePoints + blackPoints) is White's score.
struct BookEntry {
  uint64_t key;
  uint32_t whitePoints;
  int32_t blackPoints;
};
static_assert(sizeof(BookEntry) == 16);

// The games counted in a slot, added as uint32.
inline uint32_t gamesCounted(const BookEntry& entry) { return entry.whitePoints + uint32_t(entry.blackPoints); }

// A book of positions: an open-addressing table of slotCount entries keyed by
// the position hash. The probe sequence of a key runs from start = (low 32
// bits of the key) mod slotCount upwards with wrap-around and ends before
// stop = (start - 1) mod slotCount computed in uint32; the stop slot is never
// examined, so a key whose start equals its stop (always so with one slot)
// has no slot at all. A key sits in the first slot of its sequence that was
// empty when it was inserted, so a search may end at the first empty slot.
// `entries` is null exactly when slotCount is 0.
struct Book {
  std::unique_ptr<BookEntry[]> entries;
  Board* board = nullptr;  // the engine's root Board, shared
  uint32_t slotCount = 0;
  uint32_t used = 0;  // slots with a non-zero key

  // Reads a book file. A file that cannot be opened empties the book (the
  // table keeps its size, every slot cleared) without a message. A file that
  // is shorter than its slot count announces, or cannot be read or held in
  // memory, is rejected whole with one line on standard error and the book
  // stays as it was. Bytes after the announced slots are ignored.
  void load(const std::string& path);
  // Writes the book file: the slot count, then every slot. The bytes go to a
  // new file in the same folder that replaces `path` only once every write,
  // the flush to disk and the close have succeeded, so a failure or a crash
  // never leaves a short file; false when that did not happen (the old file
  // stays as it was).
  bool save(const std::string& path) const;

  // The index of the slot holding `key` or, failing that, of the first empty
  // slot of its probe sequence; slotCount when the sequence ends with
  // neither. Finding and inserting both follow it.
  uint32_t probe(uint64_t key) const;
  // The slot holding `key`, null when the book does not know the position.
  const BookEntry* find(uint64_t key) const;
};

// The files of the two books, in the working directory.
constexpr const char* MAIN_BOOK_FILE = "orvane.book";
constexpr const char* LEARN_BOOK_FILE = "learn.book";

// The engine's two books, sharing its root Board: the main book, read only,
// and the learn book that position learning rewrites.
struct Books {
  Book main;
  Book learn;
  Board* board = nullptr;
};

// Whether the main or the learn book knows the position with hash `key`.
bool inEitherBook(const Books& books, uint64_t key);

// Book scores are fractions in fixed point: 1 << 30 stands for 1.
constexpr double BOOK_SCORE_ONE = 1 << 30;
constexpr double bookFraction(int32_t score) { return score / BOOK_SCORE_ONE; }
// The book score of a fraction, truncated, and saturated to the int32 range:
// counts from a damaged file (whose sum wraps in 32 bits, or with negative
// blackPoints) and extreme settings give fractions far outside 0..1.
constexpr int32_t bookScoreOf(double fraction) {
  double scaled = fraction * BOOK_SCORE_ONE;
  if (scaled >= double(INT32_MAX)) return INT32_MAX;
  if (scaled <= double(INT32_MIN)) return INT32_MIN;
  return int32_t(scaled);
}

// White's expected score in the position with hash `key`, which the book's
// Board holds (its side to move matters): the counted games blended with a
// prior that weighs less the more games there are; the prior alone for a
// position the book does not know or knows without games.
double bookPositionScore(const Book& book, uint64_t key);
// White's expected score from both books, the learn book weighted by
// book_mix percent.
double mixedBookScore(const Books& books, uint64_t key);

// Fills `list` with the legal moves of the root position that lead to a
// position in either book, each scored with the mover's expected score in
// fixed point, highest first (selection sort, the first maximum first). The
// root Board is used for the moves and is the same again afterwards.
void rankBookMoves(Books& books, MoveList& list);
