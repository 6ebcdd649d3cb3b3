/*
 * Checks at load time that the AVX2 kernels give the scalar results. It compares one evaluation of
 * the start position, then the whole accumulator after a quiet pawn move. The first difference
 * ends the process.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "eval/nnue_network.h"

namespace {

// Squares are file-major: file e (4) times 8 plus rank index 1 gives 33, and plus rank index 3
// gives 35.
constexpr Square E2 = 33;
constexpr Square E4 = 35;

}  // namespace

// Runs both paths on the start position and on the pawn move e2-e4 from it.
void NnueNetwork::selfTest() const {
  Board board;
  board.setFen(START_FEN);
  Accumulator start;
  refresh(board, start);

  int32_t scalar = evaluateScalar(start, WHITE);
  int32_t vector = evaluateVector(start, WHITE);
  if (scalar != vector) {
    std::fprintf(stderr, "NNUE: AVX2-Selbsttest fehlgeschlagen (evaluate: %d != %d) !\r\n", scalar, vector);
    std::exit(1);
  }

  Accumulator afterScalar;
  Accumulator afterVector;
  updateScalar(start, afterScalar, WHITE_PAWN, E2, E4, EMPTY, E4, EMPTY);
  updateVector(start, afterVector, WHITE_PAWN, E2, E4, EMPTY, E4, EMPTY);
  // memcmp covers both halves, so a difference in any of the 512 lanes fails the test.
  if (std::memcmp(&afterScalar, &afterVector, sizeof(Accumulator)) != 0) {
    std::fputs("NNUE: AVX2-Selbsttest fehlgeschlagen (update) !\r\n", stderr);
    std::exit(1);
  }
}
