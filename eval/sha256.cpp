/*
 * Computes SHA-256 over a whole message held in memory. sha256 passes each full 64-byte block to
 * compressBlock, then builds one or two padded final blocks in a local buffer and compresses them
 * too. compressBlock keeps no state of its own: the eight-word state passed in links the blocks,
 * so they must be compressed in message order. At the end the state words are written out
 * big-endian as the digest.
 */
#include "eval/sha256.h"

#include <cstring>

namespace {

constexpr size_t BLOCK_SIZE = 64;
constexpr size_t LENGTH_FIELD_SIZE = 8;

// One constant per round, taken in order by the 64 rounds of compressBlock.
constexpr uint32_t ROUND_CONSTANTS[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Copied into the state before the first block.
constexpr uint32_t INITIAL_HASH[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Every call passes n between 2 and 25, so neither shift reaches 32.
constexpr uint32_t rotateRight(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Bytes 01 02 03 04 give the word 0x01020304.
uint32_t loadBigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Runs the compression function of one 64-byte block over the state.
void compressBlock(uint32_t state[8], const uint8_t* block) {
  // The first 16 words are the block itself; each later word mixes four earlier ones.
  uint32_t schedule[64];
  for (int t = 0; t < 16; ++t) schedule[t] = loadBigEndian(block + 4 * t);
  for (int t = 16; t < 64; ++t) {
    uint32_t w15 = schedule[t - 15];
    uint32_t w2 = schedule[t - 2];
    uint32_t sigma0 = rotateRight(w15, 7) ^ rotateRight(w15, 18) ^ (w15 >> 3);
    uint32_t sigma1 = rotateRight(w2, 17) ^ rotateRight(w2, 19) ^ (w2 >> 10);
    // uint32_t arithmetic wraps modulo 2^32, the addition the algorithm uses.
    schedule[t] = schedule[t - 16] + sigma0 + schedule[t - 7] + sigma1;
  }

  // The working copies let the block's result be added back onto the unchanged input state.
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int t = 0; t < 64; ++t) {
    uint32_t sum1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
    uint32_t choice = (e & f) ^ (~e & g);
    uint32_t temp1 = h + sum1 + choice + ROUND_CONSTANTS[t] + schedule[t];
    uint32_t sum0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
    uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    uint32_t temp2 = sum0 + majority;
    h = g;
    g = f;
    f = e;
    e = d + temp1;
    d = c;
    c = b;
    b = a;
    a = temp1 + temp2;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

}  // namespace

Sha256Digest sha256(std::span<const uint8_t> message) {
  uint32_t state[8];
  std::memcpy(state, INITIAL_HASH, sizeof state);

  size_t wholeBlocks = message.size() / BLOCK_SIZE;
  for (size_t i = 0; i < wholeBlocks; ++i) compressBlock(state, message.data() + i * BLOCK_SIZE);

  // The tail, the 0x80 marker, zeros and the bit length fill one block, or two
  // when fewer than nine bytes remain after the tail.
  uint8_t tail[2 * BLOCK_SIZE] = {};
  // For an empty message tailSize is 0 and memcpy is skipped, so the padding alone forms one
  // block.
  size_t tailSize = message.size() - wholeBlocks * BLOCK_SIZE;
  if (tailSize > 0) std::memcpy(tail, message.data() + wholeBlocks * BLOCK_SIZE, tailSize);
  // tailSize is at most 63, so the marker stays inside the zeroed buffer, which also supplies the
  // zero padding.
  tail[tailSize] = 0x80;
  // A 55-byte tail needs 55 + 1 + 8 = 64 bytes, one block; a 56-byte tail needs 65, so it takes
  // two.
  size_t paddedSize = tailSize + 1 + LENGTH_FIELD_SIZE <= BLOCK_SIZE ? BLOCK_SIZE : 2 * BLOCK_SIZE;
  uint64_t bitLength = uint64_t(message.size()) * 8;
  for (size_t i = 0; i < LENGTH_FIELD_SIZE; ++i) {
    // The least significant byte goes last: a 3-byte message ends with 0x18 (24 bits).
    tail[paddedSize - 1 - i] = uint8_t(bitLength >> (8 * i));
  }
  for (size_t offset = 0; offset < paddedSize; offset += BLOCK_SIZE) compressBlock(state, tail + offset);

  Sha256Digest digest;
  // Each word is written most significant byte first, giving the standard digest order.
  for (int i = 0; i < 8; ++i) {
    digest[4 * i] = uint8_t(state[i] >> 24);
    digest[4 * i + 1] = uint8_t(state[i] >> 16);
    digest[4 * i + 2] = uint8_t(state[i] >> 8);
    digest[4 * i + 3] = uint8_t(state[i]);
  }
  return digest;
}
