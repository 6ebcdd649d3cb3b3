#pragma once

#include <cstdint>

#include "eval/nnue_network.h"

// The vector kernels of the network. The AVX2 program links the AVX2 versions
// (nnue_vector_avx2.cpp); the portable program links stand-ins that report no
// vector path, so its kernels are never called. Each kernel gives exactly the
// result the scalar path defines.

// True when this program carries vector kernels and the processor runs them.
bool vectorPathSupported();

// destination = source with the change applied, 16-bit lanes wrapping.
// Source and destination may be the same accumulator.
void applyChangeVector(const Accumulator& source, Accumulator& destination, const AccumulatorChange& change);

// The weighted sum of the clipped squared hidden values (own half with
// weights[0], the other half with weights[1]), bias not included. It is kept
// in four 32-bit partial sums that wrap on overflow and are added in 64 bits
// at the end, so it equals the exact sum whenever no partial sum overflows.
int64_t outputSumVector(const Accumulator& accumulator, int side, const int16_t (&weights)[2][NNUE_HIDDEN]);
