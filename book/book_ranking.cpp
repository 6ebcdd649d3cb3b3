#include "book/book.h"
#include "book/child_positions.h"
#include "search/move_ordering.h"

void rankBookMoves(Books& books, MoveList& list) {
  list.count = 0;
  forEachChildPosition(*books.board, [&](Move move, uint64_t key) {
    if (!inEitherBook(books, key)) return;
    double whiteScore = mixedBookScore(books, key);
    // After the move the opponent is to move: White moved when Black is.
    double moverScore = books.board->sideToMove() == BLACK ? whiteScore : 1 - whiteScore;
    list.scores[list.count] = bookScoreOf(moverScore);
    list.add(move);
  });
  sortMovesByScore(list);
}
