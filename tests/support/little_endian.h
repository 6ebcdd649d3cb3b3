#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Little-endian integers of `size` bytes in the bytes of the engine's files,
// coded here byte by byte and independently of the engine's readers and
// writers.

// The integer at `at`.
inline uint64_t littleEndianAt(const std::string& bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; i--) value = value << 8 | uint8_t(bytes[at + i]);
  return value;
}

// Overwrites the integer at `at` of a byte string or a byte vector.
template <class Bytes>
void putLittleEndian(Bytes& bytes, size_t at, uint64_t value, int size) {
  for (int i = 0; i < size; i++) bytes[at + i] = typename Bytes::value_type(value >> (8 * i) & 0xFF);
}

inline void appendLittleEndian(std::string& bytes, uint64_t value, int size) {
  bytes.resize(bytes.size() + size_t(size));
  putLittleEndian(bytes, bytes.size() - size_t(size), value, size);
}
