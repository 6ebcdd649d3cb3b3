#pragma once

#include <cstdint>

// Little-endian integers in byte buffers, assembled and taken apart byte by
// byte so that the files they describe read the same on every processor.

inline uint16_t readLittleEndian16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

inline uint32_t readLittleEndian32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint64_t readLittleEndian64(const uint8_t* p) {
  return uint64_t(readLittleEndian32(p)) | uint64_t(readLittleEndian32(p + 4)) << 32;
}

// Writes the low `size` bytes of `value`.
inline void putLittleEndian(uint8_t* p, uint64_t value, int size) {
  for (int i = 0; i < size; i++) p[i] = uint8_t(value >> (8 * i));
}
