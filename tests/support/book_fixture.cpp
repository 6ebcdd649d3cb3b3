/*
 * Gives each book test default parameters and a new engine, and writes book files whose keys are
 * the hashes after the given root moves.
 */
#include "support/book_fixture.h"

#include "config/params.h"
#include "support/book_file_builder.h"

namespace {

constexpr uint32_t TEST_BOOK_SLOTS = 64;

}  // namespace

void BookTest::SetUp() {
  // Resetting before the engine is built lets it start from defaults; TearDown resets again so
  // changes do not reach the next test.
  registerParameters();
  engine = std::make_unique<Engine>();
}

void BookTest::TearDown() { registerParameters(); }

void BookTest::setPosition(const std::string& fen) { ASSERT_TRUE(root().setFen(fen)) << fen; }

void BookTest::loadBook(Book& book, std::initializer_list<BookLine> lines) {
  BookFileBuilder builder(TEST_BOOK_SLOTS);
  for (const BookLine& line : lines) builder.add(keyAfter(root(), line.move), line.whitePoints, line.blackPoints);
  // A running number gives each load in one test its own file name.
  book.load(directory.write("book" + std::to_string(filesWritten++), builder.bytes()));
  // Each line has to count as one used entry.
  ASSERT_EQ(book.used, lines.size());
}
