#include "book/book_moves.h"

#include <cstdlib>
#include <ctime>

#include "book/book.h"
#include "config/params.h"
#include "search/engine.h"

namespace {

constexpr double PERCENT = 100.0;
// Phases 0 (opening) and 1 (middlegame) play from the book, the endgame ones not.
constexpr int LAST_BOOK_PHASE = 1;
// Offset of a poor book move: f * OFFSET_SCALE - OFFSET_BASE centipawns.
constexpr double OFFSET_SCALE = 800.0;
constexpr double OFFSET_BASE = 400.0;
constexpr BookChoice NO_CHOICE = {NO_MOVE, 0};

double bookPercent(int32_t score) { return bookFraction(score) * PERCENT; }

// The coin of book_random: the parity of the low five bits of a rand() draw.
bool coinSaysTake(int r) { return ((r ^ r >> 1 ^ r >> 2 ^ r >> 3 ^ r >> 4) & 1) != 0; }

BookChoice choiceAt(const MoveList& list, int i) { return {list.moves[i], list.scores[i]}; }

}  // namespace

double bookThreshold(const Board& root) {
  double threshold = params::book_min_percent;
  if (root.sideToMove() == BLACK) threshold -= params::book_white_advantage;
  return threshold;
}

BookChoice chooseBookMove(Engine& engine) {
  MoveList& list = engine.bookMoves;
  list.count = 0;
  if (engine.rootBoard->phase > LAST_BOOK_PHASE) return NO_CHOICE;
  std::srand(unsigned(std::clock()));
  rankBookMoves(*engine.books, list);
  double threshold = bookThreshold(*engine.rootBoard);
  // The list is best first: walk it while the moves pass the threshold.
  for (int i = 0; i < list.count; i++) {
    if (bookPercent(list.scores[i]) <= threshold) return i == 0 ? NO_CHOICE : choiceAt(list, i - 1);
    if (!params::book_random || coinSaysTake(std::rand()) || i + 1 == list.count) return choiceAt(list, i);
  }
  return NO_CHOICE;
}

int32_t bookOffset(const Engine& engine, Move move) {
  const MoveList& list = engine.bookMoves;
  for (int i = 0; i < list.count; i++) {
    if (list.moves[i] != move) continue;
    if (bookPercent(list.scores[i]) >= bookThreshold(*engine.rootBoard)) return 0;
    return int32_t(bookFraction(list.scores[i]) * OFFSET_SCALE - OFFSET_BASE);
  }
  return 0;
}
