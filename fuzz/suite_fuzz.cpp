// Test-suite files, read line by line as the solver reads them, once as EPD
// lines and once in the tag form. Every test read is set up as the solver
// sets it up: a position that reads is consistent, and every move taken from
// the expected (or avoided) moves is legal in it, ten at most.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "fuzz/fuzz_check.h"
#include "support/board_consistency.h"
#include "tools/solution_listener.h"
#include "tools/suite_test.h"
#include "tools/text_lines.h"

namespace {

void setUp(const SuiteTest& test) {
  Board board;
  if (!board.setFen(test.position)) return;
  std::string fault = boardInconsistency(board);
  FUZZ_CHECK(fault.empty(), "test position " + test.position + ": " + fault);
  ExpectedMoves moves;
  moves.read(test.movesText, board);
  FUZZ_CHECK(moves.count <= ExpectedMoves::MAX_EXPECTED_MOVES, "too many expected moves");
  for (int i = 0; i < moves.count; i++) {
    FUZZ_CHECK(isLegalMove(board, moves.moves[i]), "expected move " + moveToText(moves.moves[i]) + " is illegal");
  }
}

void readFile(const uint8_t* data, size_t size, bool tagForm) {
  // fmemopen refuses an empty buffer; an empty file has no lines anyway.
  if (size == 0) return;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  FUZZ_CHECK(file != nullptr, "fmemopen failed");
  TagReader tags;
  SuiteTest test;
  std::string line;
  while (readTextLine(file, line)) {
    bool ready = tagForm ? tags.read(line, test) : readEpdLine(line, test) == EpdLine::TEST;
    if (ready) setUp(test);
  }
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initBoardTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readFile(data, size, false);
  readFile(data, size, true);
  return 0;
}
