#pragma once

#include <cstdint>
#include <string>

#include "board/types.h"

struct Board;

constexpr int NNUE_INPUTS = 768;
constexpr int NNUE_HIDDEN = 256;
constexpr int NNUE_QA = 181;  // hidden values are clipped to 0..QA
constexpr int NNUE_QB = 64;
constexpr int32_t NNUE_OUTPUT_DIVISOR = NNUE_QA * NNUE_QA * NNUE_QB;  // 2096704
constexpr int NNUE_PARAMETER_COUNT = NNUE_INPUTS * NNUE_HIDDEN + 2 * NNUE_HIDDEN + 1;

// The AVX2 output sum keeps four 32-bit partial sums: partial k collects the
// products of the hidden units with (unit mod 8) / 2 == k, of both halves. A
// partial sum is exact while its true value fits 32 bits.
constexpr int NNUE_OUTPUT_PARTIALS = 4;
constexpr int outputPartialOf(int unit) { return unit % 8 / 2; }

// The hidden layer of one position: half 0 is the sum of the feature rows of
// every piece seen from White, half 1 seen from Black. Sums are 16-bit and
// wrap; there is no hidden bias, so an empty board gives all zeros.
struct alignas(64) Accumulator {
  int16_t values[2][NNUE_HIDDEN];
};
static_assert(sizeof(Accumulator) == 1024);

// The feature rows one accumulator update takes away and adds, per
// perspective: destination half p = source half p - removed[p][0..removedCount)
// + added[p], element-wise with 16-bit wrap-around.
struct AccumulatorChange {
  const int16_t* removed[2][2];
  const int16_t* added[2];
  int removedCount;
};

// The evaluation network: 768 inputs (piece kind and square, own and
// opponent), 256 hidden units per perspective, one output. Before loading
// every field is zero; afterwards the network is read-only and shared by all
// threads.
struct NnueNetwork {
  bool loaded;
  // The processor runs AVX2 and this program carries the AVX2 kernels: update
  // and evaluate take the vector path.
  bool useAvx2;
  // Row side*384 + kind*64 + square, square being the file-major Square seen
  // from the perspective (Black's perspective mirrors the ranks), side 0 for
  // the perspective's own pieces. Each row is 512 contiguous bytes.
  alignas(64) int16_t featureWeights[NNUE_INPUTS][NNUE_HIDDEN];
  // [0] applies to the side to move's half, [1] to the other half.
  alignas(64) int16_t outputWeights[2][NNUE_HIDDEN];
  int32_t outputBias;
  // [perspective][PieceCode][Square] -> row of featureWeights.
  int32_t featureIndex[2][12][64];

  // Reads the weight file at `path` into this network, reports it on standard
  // error and, on the vector path, runs the self-test. Any failure prints its
  // message on standard error and ends the process with exit status 1.
  void load(const std::string& path);

  // Compares the scalar and vector paths on the start position; a difference
  // ends the process with exit status 1.
  void selfTest() const;

  // Builds the accumulator from the board's squares.
  void refresh(const Board& board, Accumulator& accumulator) const;

  // destination = source after `piece` went from `from` to `to`, taking
  // `captured` off `captureSquare` unless it is EMPTY and turning into the
  // white piece code `promotion` (plus the mover's colour) unless that is
  // EMPTY. Source and destination may be the same accumulator. Takes the
  // vector path when useAvx2 is set.
  void update(const Accumulator& source, Accumulator& destination, int piece, Square from, Square to, int captured,
              Square captureSquare, int promotion) const;

  // The network output for `side` (0 White, 1 Black) to move: the clipped
  // squared hidden values weighted, plus the bias, divided by QA*QA*QB with
  // truncation toward zero. Takes the vector path when useAvx2 is set.
  int32_t evaluate(const Accumulator& accumulator, int side) const;

  // The two paths separately, for the self-test and for tests. The vector
  // ones work only in the AVX2 program on an AVX2 processor.
  void updateScalar(const Accumulator& source, Accumulator& destination, int piece, Square from, Square to,
                    int captured, Square captureSquare, int promotion) const;
  void updateVector(const Accumulator& source, Accumulator& destination, int piece, Square from, Square to,
                    int captured, Square captureSquare, int promotion) const;
  int32_t evaluateScalar(const Accumulator& accumulator, int side) const;
  int32_t evaluateVector(const Accumulator& accumulator, int side) const;

  // The rows an update with these arguments subtracts and adds.
  AccumulatorChange moveChange(int piece, Square from, Square to, int captured, Square captureSquare,
                               int promotion) const;
};

// The engine's network, filled once at start-up.
extern NnueNetwork nnueNetwork;
