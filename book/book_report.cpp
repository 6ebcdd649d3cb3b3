/*
 * Builds the console book reports by walking the root position's legal moves with
 * forEachChildPosition and keeping each move whose child position a book knows. Every kept move
 * becomes one formatted line appended to a string, and an empty string is replaced by the no-moves
 * text before it is returned.
 */
#include "book/book_report.h"

#include <cstdio>

#include "board/move_text.h"
#include "book/child_positions.h"

namespace {

constexpr const char* NO_MOVES_TEXT = "No moves in book !\r\n";

// snprintf cuts output longer than 127 characters so it fits the buffer with its terminator.
void appendLine(std::string& report, const char* format, auto... values) {
  char line[128];
  std::snprintf(line, sizeof line, format, values...);
  report += line;
}

std::string orNoMoves(std::string report) { return report.empty() ? NO_MOVES_TEXT : report; }

}  // namespace

std::string bookReport(Books& books) {
  std::string report;
  forEachChildPosition(*books.board, [&](Move move, uint64_t key) {
    if (!inEitherBook(books, key)) return;
    appendLine(report, "%s = %lf \r\n", moveToText(move).c_str(), mixedBookScore(books, key));
  });
  return orNoMoves(report);
}

std::string singleBookReport(Book& book) {
  std::string report;
  forEachChildPosition(*book.board, [&](Move move, uint64_t key) {
    const BookEntry* entry = book.find(key);
    if (!entry) return;
    int games = int(gamesCounted(*entry));
    appendLine(report, "%s = %lf (%d)\r\n", moveToText(move).c_str(), bookPositionScore(book, key), games);
  });
  return orNoMoves(report);
}
