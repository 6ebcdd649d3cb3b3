// FEN text: a refused text leaves the Board as it was; an accepted position
// is consistent, its FEN reads back to the same FEN and hash, and a perft of
// depth 2 counts the same on both and leaves the Board as it was. (A text
// read without its move number leaves ply below 0, which toFen writes as
// move 1; that reads back as a later move, so there the move number is left
// out of the comparison.)

#include <cstddef>
#include <cstdint>

#include "board/board.h"
#include "board/perft.h"
#include "fuzz/fuzz_check.h"
#include "support/board_consistency.h"

namespace {

constexpr int PERFT_DEPTH = 2;

void checkConsistent(const Board& board, const std::string& what) {
  std::string fault = boardInconsistency(board);
  FUZZ_CHECK(fault.empty(), what + ": " + fault);
}

// The FEN up to the halfmove clock when the Board's ply is below 0, else all of it.
std::string comparedText(const std::string& fen, const Board& board) {
  if (board.ply >= 0) return fen;
  return fen.substr(0, fen.find_last_of(' ', fen.size() - 2));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initBoardTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = inputText(data, size);
  Board board;
  FUZZ_CHECK(board.setFen(START_FEN), "the start position is refused");
  std::string start = board.toFen();
  if (!board.setFen(text)) {
    FUZZ_CHECK(board.toFen() == start, "a refused FEN changed the board");
    checkConsistent(board, "a refused FEN left the board inconsistent");
    return 0;
  }
  checkConsistent(board, "accepted position");
  std::string fen = board.toFen();
  Board again;
  FUZZ_CHECK(again.setFen(fen), "the position's own FEN is refused: " + fen);
  checkConsistent(again, "position read from its own FEN");
  FUZZ_CHECK(comparedText(again.toFen(), board) == comparedText(fen, board),
             "the FEN does not read back: " + fen + " gives " + again.toFen());
  FUZZ_CHECK(again.hash == board.hash && again.pawnKingHash == board.pawnKingHash,
             "the FEN read back has another hash");
  uint64_t count = perft(board, PERFT_DEPTH);
  checkConsistent(board, "position after perft");
  FUZZ_CHECK(board.toFen() == fen, "perft changed the position");
  FUZZ_CHECK(perft(again, PERFT_DEPTH) == count, "perft differs on the FEN read back: " + fen);
  return 0;
}
