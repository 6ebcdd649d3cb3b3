// The AVX2 kernels. Only the functions marked with the avx2 target are
// compiled for AVX2, so the program still starts on processors without it and
// asks the processor before it takes this path.
#include <immintrin.h>

#include "eval/nnue_vector.h"

#define AVX2_FUNCTION __attribute__((target("avx2")))

namespace {

constexpr int LANES = 16;  // int16 lanes in one 256-bit register
constexpr int CHUNKS = NNUE_HIDDEN / LANES;

AVX2_FUNCTION inline __m256i load(const int16_t* p) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(p)); }

AVX2_FUNCTION inline void store(int16_t* p, __m256i v) { _mm256_store_si256(reinterpret_cast<__m256i*>(p), v); }

AVX2_FUNCTION void applyHalfChange(const int16_t* from, int16_t* to, const int16_t* removed, const int16_t* added) {
  for (int c = 0; c < CHUNKS; ++c) {
    __m256i v = _mm256_sub_epi16(load(from + c * LANES), load(removed + c * LANES));
    store(to + c * LANES, _mm256_add_epi16(v, load(added + c * LANES)));
  }
}

AVX2_FUNCTION void applyHalfChange(const int16_t* from, int16_t* to, const int16_t* removed, const int16_t* captured,
                                   const int16_t* added) {
  for (int c = 0; c < CHUNKS; ++c) {
    __m256i v = _mm256_sub_epi16(load(from + c * LANES), load(removed + c * LANES));
    v = _mm256_sub_epi16(v, load(captured + c * LANES));
    store(to + c * LANES, _mm256_add_epi16(v, load(added + c * LANES)));
  }
}

// Adds the products of one half to the eight 32-bit partial sums. The clipped
// square (at most 32761) fits a signed 16-bit lane, and a pair of its products
// with weights stays within 32 bits, so the multiply-add itself is exact.
AVX2_FUNCTION __m256i addHalfOutput(__m256i sums, const int16_t* values, const int16_t* weights) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ceiling = _mm256_set1_epi16(NNUE_QA);
  for (int c = 0; c < CHUNKS; ++c) {
    __m256i clipped = _mm256_min_epi16(_mm256_max_epi16(load(values + c * LANES), zero), ceiling);
    __m256i squared = _mm256_mullo_epi16(clipped, clipped);
    sums = _mm256_add_epi32(sums, _mm256_madd_epi16(squared, load(weights + c * LANES)));
  }
  return sums;
}

}  // namespace

bool vectorPathSupported() { return __builtin_cpu_supports("avx2"); }

AVX2_FUNCTION void applyChangeVector(const Accumulator& source, Accumulator& destination,
                                     const AccumulatorChange& change) {
  for (int perspective = 0; perspective < 2; ++perspective) {
    if (change.removedCount == 2) {
      applyHalfChange(source.values[perspective], destination.values[perspective], change.removed[perspective][0],
                      change.removed[perspective][1], change.added[perspective]);
    } else {
      applyHalfChange(source.values[perspective], destination.values[perspective], change.removed[perspective][0],
                      change.added[perspective]);
    }
  }
}

AVX2_FUNCTION int64_t outputSumVector(const Accumulator& accumulator, int side,
                                      const int16_t (&weights)[2][NNUE_HIDDEN]) {
  __m256i sums = _mm256_setzero_si256();
  sums = addHalfOutput(sums, accumulator.values[side], weights[0]);
  sums = addHalfOutput(sums, accumulator.values[side ^ 1], weights[1]);
  // Lane k of the upper 128 bits covers the same hidden positions modulo 8 as
  // lane k of the lower ones; adding them with wrap-around gives the four
  // partial sums of a 128-bit pass exactly.
  __m128i folded = _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
  alignas(16) int32_t partial[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(partial), folded);
  return int64_t(partial[0]) + partial[1] + partial[2] + partial[3];
}
