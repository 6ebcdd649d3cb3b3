#pragma once

// The bytes of a network weight file, built from its fields. Header-only so
// that the generator program and the tests share it without a library.

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/little_endian.h"
#include "eval/network_file.h"
#include "eval/sha256.h"

// The fields of a network file in file order. The defaults are a valid
// version 1 header with all weights zero.
struct NetworkFileContents {
  uint32_t formatVersion = 1;
  uint32_t architectureId = NETWORK_ARCHITECTURE_ID;
  uint32_t featureSet = NETWORK_FEATURE_SET;
  uint16_t qa = NNUE_QA;
  uint16_t qb = NNUE_QB;
  uint16_t nInput = NNUE_INPUTS;
  uint16_t nHidden = NNUE_HIDDEN;
  std::vector<int16_t> featureWeights = std::vector<int16_t>(NNUE_INPUTS * NNUE_HIDDEN);  // rows in file order
  std::vector<int16_t> outputWeights = std::vector<int16_t>(2 * NNUE_HIDDEN);  // own half, then the other half
  int32_t outputBias = 0;

  int16_t* featureRow(int fileRow) { return featureWeights.data() + fileRow * NNUE_HIDDEN; }
  int16_t* outputHalf(int half) { return outputWeights.data() + half * NNUE_HIDDEN; }
};

namespace network_image_detail {

inline void putWeights(std::vector<uint8_t>& bytes, size_t offset, const std::vector<int16_t>& weights) {
  for (size_t i = 0; i < weights.size(); ++i) putLittleEndian(bytes.data() + offset + 2 * i, uint16_t(weights[i]), 2);
}

}  // namespace network_image_detail

// The file bytes (exactly NETWORK_FILE_SIZE of them), with the weight hash
// computed over the weights.
inline std::vector<uint8_t> buildNetworkFile(const NetworkFileContents& contents) {
  using network_image_detail::putWeights;
  std::vector<uint8_t> bytes(NETWORK_FILE_SIZE);
  std::memcpy(bytes.data() + NETWORK_MAGIC_OFFSET, NETWORK_MAGIC, 4);
  putLittleEndian(bytes.data() + NETWORK_VERSION_OFFSET, contents.formatVersion, 4);
  putLittleEndian(bytes.data() + NETWORK_ARCHITECTURE_OFFSET, contents.architectureId, 4);
  putLittleEndian(bytes.data() + NETWORK_FEATURE_SET_OFFSET, contents.featureSet, 4);
  putLittleEndian(bytes.data() + NETWORK_QA_OFFSET, contents.qa, 2);
  putLittleEndian(bytes.data() + NETWORK_QB_OFFSET, contents.qb, 2);
  putLittleEndian(bytes.data() + NETWORK_INPUTS_OFFSET, contents.nInput, 2);
  putLittleEndian(bytes.data() + NETWORK_HIDDEN_OFFSET, contents.nHidden, 2);
  putWeights(bytes, NETWORK_WEIGHTS_OFFSET, contents.featureWeights);
  putWeights(bytes, NETWORK_OUTPUT_WEIGHTS_OFFSET, contents.outputWeights);
  putLittleEndian(bytes.data() + NETWORK_BIAS_OFFSET, uint32_t(contents.outputBias), 4);
  Sha256Digest digest = sha256({bytes.data() + NETWORK_WEIGHTS_OFFSET, NETWORK_FILE_SIZE - NETWORK_WEIGHTS_OFFSET});
  std::memcpy(bytes.data() + NETWORK_HASH_OFFSET, digest.data(), NETWORK_HASH_SIZE);
  return bytes;
}
