#pragma once

#include <cstdint>
#include <string>

#include "netgen/network_image.h"
#include "train/float_network.h"

// What quantising a float network found.
struct QuantisationReport {
  std::string error;             // empty when the network fits the engine's integers
  int32_t worstAccumulator = 0;  // largest |hidden value| any position can reach, in file units
  int64_t worstPartialSum = 0;   // largest |32-bit partial output sum| of the vector path, all units at QA
  uint32_t clippedWeights = 0;   // weights that lay beyond int16 and were clipped
};

// The file contents of the float network: every weight rounded to nearest
// (feature weights times QA, output weights times OUTPUT_UNIT_CP * QB, the
// output bias times OUTPUT_UNIT_CP * QA^2 * QB), the hidden bias folded into
// the 64 own-king rows (each perspective has exactly one own king on every
// legal board, so every hidden value gets the bias exactly once). Fails when
// some position could take a hidden value beyond int16, a partial output sum
// of the vector path beyond int32 or the output bias beyond int32.
QuantisationReport quantise(const FloatNetwork& network, NetworkFileContents& contents);

// Quantises and writes the network file at `path` through replaceFile: the
// old file stays until the new one is whole. Returns the report; a write
// failure is reported in its error.
QuantisationReport exportNetwork(const FloatNetwork& network, const std::string& path);

// One line describing the report, for the progress output.
std::string describe(const QuantisationReport& report);
