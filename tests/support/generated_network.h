#pragma once

#include <string>

// Generation 0 of the network, the material and piece-square network that
// make-default-net writes, in a file that lives as long as the process. Tests
// that pin exact scores, moves or node counts use it, so that they stay the
// same whichever trained network ships as the default.
const std::string& generatedNetworkPath();
