// Book and learn file bytes: loaded as the main and the learn book, then
// looked up from a few positions. A book counts its used slots right, a
// lookup finds only its own key, scores are finite, ranked book moves are
// legal, best first and leave the position as it was; learning a short game
// keeps the count of used slots, and the learn book saved and loaded again
// is the same table.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/game_history.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "book/book.h"
#include "book/child_positions.h"
#include "book/learning.h"
#include "fuzz/fuzz_check.h"

namespace {

const char* const ROOTS[] = {
    START_FEN,
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
};
// A game whose positions learning looks up, every other move the engine's.
const char* const LEARNED_GAME[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"};

uint32_t usedSlots(const Book& book) {
  uint32_t used = 0;
  for (uint32_t i = 0; i < book.slotCount; i++) used += book.entries[i].key != 0;
  return used;
}

void checkLookup(const Book& book, uint64_t key) {
  uint32_t slot = book.probe(key);
  FUZZ_CHECK(slot <= book.slotCount, "probe beyond the table");
  if (slot < book.slotCount) {
    FUZZ_CHECK(book.entries[slot].key == 0 || book.entries[slot].key == key, "probe stopped at another key");
  }
  const BookEntry* entry = book.find(key);
  FUZZ_CHECK(entry == nullptr || (key != 0 && entry->key == key), "find returned another key's slot");
  FUZZ_CHECK(std::isfinite(bookPositionScore(book, key)), "a book score is not finite");
}

void checkRanking(Books& books) {
  std::string before = books.board->toFen();
  MoveList list;
  rankBookMoves(books, list);
  FUZZ_CHECK(books.board->toFen() == before, "ranking book moves changed the position");
  for (int i = 0; i < list.count; i++) {
    FUZZ_CHECK(isLegalMove(*books.board, list.moves[i]), "an illegal book move " + moveToText(list.moves[i]));
    FUZZ_CHECK(i == 0 || list.scores[i - 1] >= list.scores[i], "book moves out of order");
  }
}

void checkLookups(Books& books) {
  for (const char* fen : ROOTS) {
    FUZZ_CHECK(books.board->setFen(fen), "fixed position refused");
    for (const Book* book : {&books.main, &books.learn}) checkLookup(*book, books.board->hash);
    forEachChildPosition(*books.board, [&](Move, uint64_t key) {
      for (const Book* book : {&books.main, &books.learn}) checkLookup(*book, key);
      FUZZ_CHECK(std::isfinite(mixedBookScore(books, key)), "a mixed book score is not finite");
    });
    checkRanking(books);
  }
  // Every stored key, whether or not it sits on its own probe sequence.
  for (const Book* book : {&books.main, &books.learn}) {
    for (uint32_t i = 0; i < book->slotCount; i++) checkLookup(*book, book->entries[i].key);
  }
}

void learnGame(Books& books, int32_t code) {
  static Board gameBoard;
  static std::unique_ptr<GameHistory> game = std::make_unique<GameHistory>(&gameBoard);
  game->clear();
  gameBoard.setFen(START_FEN);
  bool engineMove = false;
  for (const char* text : LEARNED_GAME) {
    Move move;
    FUZZ_CHECK(parseCoordinateMove(text, move) && isLegalMove(gameBoard, move), "fixed game move refused");
    game->recordMove(move, engineMove);
    engineMove = !engineMove;
  }
  learnPositions(books, *game, code);
  FUZZ_CHECK(books.learn.used == usedSlots(books.learn), "learning miscounts the used slots");
}

void checkSavedAgain(const Book& book) {
  std::string path = scratchPath("learn.book");
  FUZZ_CHECK(book.save(path), "the learn book cannot be saved");
  Book again;
  again.load(path);
  FUZZ_CHECK(again.slotCount == book.slotCount && again.used == book.used, "the saved book reads back another size");
  for (uint32_t i = 0; i < book.slotCount; i++) {
    const BookEntry& a = book.entries[i];
    const BookEntry& b = again.entries[i];
    FUZZ_CHECK(a.key == b.key && a.whitePoints == b.whitePoints && a.blackPoints == b.blackPoints,
               "the saved book reads back other slots");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initBoardTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Board root;
  Books books;
  books.board = books.main.board = books.learn.board = &root;
  std::string path = writeScratchFile("book", data, size);
  books.main.load(path);
  books.learn.load(path);
  for (const Book* book : {&books.main, &books.learn}) {
    FUZZ_CHECK(book->used == usedSlots(*book), "a loaded book miscounts its used slots");
  }
  checkLookups(books);
  learnGame(books, LEARN_DRAW + int32_t(size % 3));
  checkLookups(books);
  checkSavedAgain(books.learn);
  return 0;
}
