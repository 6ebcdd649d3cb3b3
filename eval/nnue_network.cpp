/*
 * Holds the engine's network and the scalar kernels. refresh builds an accumulator from every
 * piece on the board, update derives a child accumulator by subtracting and adding the feature
 * rows that moveChange picks, and evaluate turns an accumulator into a score. update and evaluate
 * switch on useAvx2 between the vector kernels of nnue_vector.h and the scalar ones here. Both
 * paths share moveChange and scaleOutput, so they differ only in how the change is applied and the
 * output summed.
 */
#include "eval/nnue_network.h"

#include <algorithm>
#include <cstring>

#include "board/board.h"
#include "eval/nnue_vector.h"

// A namespace-scope object is zero-initialised, so loaded and useAvx2 start false and every weight
// starts at zero until load fills them.
NnueNetwork nnueNetwork;

namespace {

// 16-bit wrapping arithmetic: the operands are widened to int, where the
// result cannot overflow, and the conversion back keeps the low 16 bits.
void addRow(int16_t* values, const int16_t* row) {
  for (int i = 0; i < NNUE_HIDDEN; ++i) values[i] = int16_t(values[i] + row[i]);
}

// Each element is read from source before the same element of destination is written, and the
// removed and added rows point into featureWeights, so source and destination may be one
// accumulator.
void applyChangeScalar(const Accumulator& source, Accumulator& destination, const AccumulatorChange& change) {
  for (int perspective = 0; perspective < 2; ++perspective) {
    const int16_t* from = source.values[perspective];
    int16_t* to = destination.values[perspective];
    const int16_t* removed = change.removed[perspective][0];
    const int16_t* added = change.added[perspective];
    // removedCount is 2 only for a capture; removed[p][1] is null otherwise and is read only in
    // this branch.
    if (change.removedCount == 2) {
      const int16_t* captured = change.removed[perspective][1];
      for (int i = 0; i < NNUE_HIDDEN; ++i) {
        to[i] = int16_t(from[i] - removed[i] - captured[i] + added[i]);
      }
    } else {
      for (int i = 0; i < NNUE_HIDDEN; ++i) to[i] = int16_t(from[i] - removed[i] + added[i]);
    }
  }
}

// Exact: each clipped square is at most 181^2 = 32761, so its product with a
// weight fits in 32 bits, and the sum is kept in 64 bits.
int64_t outputSumScalar(const Accumulator& accumulator, int side, const int16_t (&weights)[2][NNUE_HIDDEN]) {
  int64_t sum = 0;
  for (int half = 0; half < 2; ++half) {
    // side ^ half pairs weights[0] with the mover's half: for side 1 (Black), half 0 reads
    // values[1] and half 1 reads values[0].
    const int16_t* values = accumulator.values[side ^ half];
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      // A value of -5 becomes 0 and one of 200 becomes 181, so each square lies in 0..32761.
      int32_t clipped = std::clamp<int32_t>(values[i], 0, NNUE_QA);
      sum += clipped * clipped * weights[half][i];
    }
  }
  return sum;
}

// Integer division truncates toward zero, as the output requires.
int32_t scaleOutput(int64_t sum) { return int32_t(sum / NNUE_OUTPUT_DIVISOR); }

}  // namespace

void NnueNetwork::refresh(const Board& board, Accumulator& accumulator) const {
  // There is no hidden bias, so the accumulator starts at zero and each occupied square adds one
  // row per perspective.
  std::memset(&accumulator, 0, sizeof accumulator);
  for (Square square = 0; square < 64; ++square) {
    int piece = board.squares[square];
    if (piece == EMPTY) continue;
    for (int perspective = 0; perspective < 2; ++perspective) {
      addRow(accumulator.values[perspective], featureWeights[featureIndex[perspective][piece][square]]);
    }
  }
}

AccumulatorChange NnueNetwork::moveChange(int piece, Square from, Square to, int captured, Square captureSquare,
                                          int promotion) const {
  // For a promotion the removed row is the pawn on `from` and the added row is the promoted piece,
  // in the mover's colour, on `to`.
  int arriving = promotion == EMPTY ? piece : promotion | colourOf(piece);
  AccumulatorChange change;
  // captureSquare is passed apart from `to`, so the captured row may come from another square.
  change.removedCount = captured == EMPTY ? 1 : 2;
  for (int perspective = 0; perspective < 2; ++perspective) {
    const int32_t(&rows)[12][64] = featureIndex[perspective];
    // The change holds pointers into featureWeights, not copies of rows.
    change.removed[perspective][0] = featureWeights[rows[piece][from]];
    change.removed[perspective][1] = captured == EMPTY ? nullptr : featureWeights[rows[captured][captureSquare]];
    change.added[perspective] = featureWeights[rows[arriving][to]];
  }
  return change;
}

void NnueNetwork::update(const Accumulator& source, Accumulator& destination, int piece, Square from, Square to,
                         int captured, Square captureSquare, int promotion) const {
  // Both branches build the same AccumulatorChange through moveChange; only the way it is applied
  // differs.
  if (useAvx2) {
    updateVector(source, destination, piece, from, to, captured, captureSquare, promotion);
  } else {
    updateScalar(source, destination, piece, from, to, captured, captureSquare, promotion);
  }
}

int32_t NnueNetwork::evaluate(const Accumulator& accumulator, int side) const {
  return useAvx2 ? evaluateVector(accumulator, side) : evaluateScalar(accumulator, side);
}

void NnueNetwork::updateScalar(const Accumulator& source, Accumulator& destination, int piece, Square from, Square to,
                               int captured, Square captureSquare, int promotion) const {
  applyChangeScalar(source, destination, moveChange(piece, from, to, captured, captureSquare, promotion));
}

void NnueNetwork::updateVector(const Accumulator& source, Accumulator& destination, int piece, Square from, Square to,
                               int captured, Square captureSquare, int promotion) const {
  applyChangeVector(source, destination, moveChange(piece, from, to, captured, captureSquare, promotion));
}

int32_t NnueNetwork::evaluateScalar(const Accumulator& accumulator, int side) const {
  // The bias joins the 64-bit sum before the single division, so it is scaled by the same divisor:
  // a bias of 2096704 alone evaluates to 1.
  return scaleOutput(outputBias + outputSumScalar(accumulator, side, outputWeights));
}

int32_t NnueNetwork::evaluateVector(const Accumulator& accumulator, int side) const {
  // This matches the scalar result only while no 32-bit partial sum wraps; selfTest compares the
  // two.
  return scaleOutput(outputBias + outputSumVector(accumulator, side, outputWeights));
}
