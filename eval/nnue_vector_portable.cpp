// The portable program has no vector kernels: vectorPathSupported() is
// false, useAvx2 stays false, and the stand-ins below are never reached.
#include <cstdlib>

#include "eval/nnue_vector.h"

bool vectorPathSupported() { return false; }

void applyChangeVector(const Accumulator&, Accumulator&, const AccumulatorChange&) { std::abort(); }

int64_t outputSumVector(const Accumulator&, int, const int16_t (&)[2][NNUE_HIDDEN]) { std::abort(); }
