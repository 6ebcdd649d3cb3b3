#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "eval/nnue_network.h"

// The network weight file. All integers are little-endian, weights signed
// two's complement:
//   0      magic "ONUE"
//   4      formatVersion uint32 (1 or 2, read alike)
//   8      architectureId uint32 (1)
//   12     featureSet uint32 (1)
//   16     qa uint16 (181), 18 qb uint16 (64)
//   20     nInput uint16 (768), 22 nHidden uint16 (256)
//   24     weightHash: the first 8 bytes of the SHA-256 of bytes 32..394275
//   32     feature weights int16[768][256], row r = side*384 + kind*64 +
//          rank*8 + file (ranks mirrored for Black's perspective)
//   393248 output weights int16[2][256]: own half, then the other half
//   394272 output bias int32
// Bytes from 394276 on are ignored.
constexpr size_t NETWORK_MAGIC_OFFSET = 0;
constexpr size_t NETWORK_VERSION_OFFSET = 4;
constexpr size_t NETWORK_ARCHITECTURE_OFFSET = 8;
constexpr size_t NETWORK_FEATURE_SET_OFFSET = 12;
constexpr size_t NETWORK_QA_OFFSET = 16;
constexpr size_t NETWORK_QB_OFFSET = 18;
constexpr size_t NETWORK_INPUTS_OFFSET = 20;
constexpr size_t NETWORK_HIDDEN_OFFSET = 22;
constexpr size_t NETWORK_HASH_OFFSET = 24;
constexpr size_t NETWORK_HASH_SIZE = 8;
constexpr size_t NETWORK_WEIGHTS_OFFSET = 32;
constexpr size_t NETWORK_OUTPUT_WEIGHTS_OFFSET = NETWORK_WEIGHTS_OFFSET + NNUE_INPUTS * NNUE_HIDDEN * 2;
constexpr size_t NETWORK_BIAS_OFFSET = NETWORK_OUTPUT_WEIGHTS_OFFSET + 2 * NNUE_HIDDEN * 2;
constexpr size_t NETWORK_FILE_SIZE = NETWORK_BIAS_OFFSET + 4;
static_assert(NETWORK_OUTPUT_WEIGHTS_OFFSET == 393248 && NETWORK_FILE_SIZE == 394276);

constexpr char NETWORK_MAGIC[] = "ONUE";
constexpr uint32_t NETWORK_ARCHITECTURE_ID = 1;
constexpr uint32_t NETWORK_FEATURE_SET = 1;

// Internal row of featureWeights for file row r: the square within the
// 64-row block changes from rank-major (rank*8 + file) to file-major.
constexpr int internalFeatureRow(int fileRow) {
  int block = fileRow / 64;
  int rank = (fileRow % 64) / 8;
  int file = fileRow % 8;
  return block * 64 + file * 8 + rank;
}

// Fills featureIndex. White sees its own pieces in the first 384 rows and the
// board as it is; Black sees its own pieces there too, with the ranks mirrored
// (XOR 7 flips the rank of a file-major square).
void fillFeatureIndex(NnueNetwork& network);

// Checks a whole file image and, when every check passes, fills `network`
// (weights, feature index, `loaded` and `useAvx2`). Returns the message of the
// first failing check, or an empty text on success; `path` only appears in
// messages. Safe for an image of any size and content.
std::string readNetworkImage(const std::string& path, std::span<const uint8_t> image, NnueNetwork& network);

// Opens and reads the file at `path`, then checks it like readNetworkImage.
std::string readNetworkFile(const std::string& path, NnueNetwork& network);
