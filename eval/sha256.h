#pragma once

#include <array>
#include <cstdint>
#include <span>

using Sha256Digest = std::array<uint8_t, 32>;

// SHA-256 of FIPS 180-4: standard padding, 64-bit big-endian bit length, the
// digest in its standard byte order (the big-endian words H0..H7).
Sha256Digest sha256(std::span<const uint8_t> message);
