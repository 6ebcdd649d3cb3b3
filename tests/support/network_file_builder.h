#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "eval/nnue_network.h"
#include "netgen/network_image.h"

// Feature weights drawn from [-featureLimit, featureLimit], output weights
// from [-outputLimit, outputLimit], the bias from [-2^24, 2^24]; the same seed
// gives the same contents.
NetworkFileContents randomNetworkContents(uint32_t seed, int featureLimit, int outputLimit);

// A network read from the built file; fails the current test when the file is
// refused. `useAvx2` is left as the processor allows.
std::unique_ptr<NnueNetwork> networkFrom(const NetworkFileContents& contents);
