#include "support/network_file_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "eval/network_file.h"
#include "eval/sha256.h"

namespace {

void putLittleEndian(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

void putWeights(std::vector<uint8_t>& bytes, size_t offset, const std::vector<int16_t>& weights) {
  for (size_t i = 0; i < weights.size(); ++i) putLittleEndian(bytes, offset + 2 * i, uint16_t(weights[i]), 2);
}

}  // namespace

NetworkFileContents randomNetworkContents(uint32_t seed, int featureLimit, int outputLimit) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> feature(-featureLimit, featureLimit);
  std::uniform_int_distribution<int> output(-outputLimit, outputLimit);
  std::uniform_int_distribution<int32_t> bias(-(1 << 24), 1 << 24);
  NetworkFileContents contents;
  for (int16_t& w : contents.featureWeights) w = int16_t(feature(generator));
  for (int16_t& w : contents.outputWeights) w = int16_t(output(generator));
  contents.outputBias = bias(generator);
  return contents;
}

std::vector<uint8_t> buildNetworkFile(const NetworkFileContents& contents) {
  std::vector<uint8_t> bytes(NETWORK_FILE_SIZE);
  std::memcpy(bytes.data() + NETWORK_MAGIC_OFFSET, NETWORK_MAGIC, 4);
  putLittleEndian(bytes, NETWORK_VERSION_OFFSET, contents.formatVersion, 4);
  putLittleEndian(bytes, NETWORK_ARCHITECTURE_OFFSET, contents.architectureId, 4);
  putLittleEndian(bytes, NETWORK_FEATURE_SET_OFFSET, contents.featureSet, 4);
  putLittleEndian(bytes, NETWORK_QA_OFFSET, contents.qa, 2);
  putLittleEndian(bytes, NETWORK_QB_OFFSET, contents.qb, 2);
  putLittleEndian(bytes, NETWORK_INPUTS_OFFSET, contents.nInput, 2);
  putLittleEndian(bytes, NETWORK_HIDDEN_OFFSET, contents.nHidden, 2);
  putWeights(bytes, NETWORK_WEIGHTS_OFFSET, contents.featureWeights);
  putWeights(bytes, NETWORK_OUTPUT_WEIGHTS_OFFSET, contents.outputWeights);
  putLittleEndian(bytes, NETWORK_BIAS_OFFSET, uint32_t(contents.outputBias), 4);

  Sha256Digest digest = sha256({bytes.data() + NETWORK_WEIGHTS_OFFSET, NETWORK_FILE_SIZE - NETWORK_WEIGHTS_OFFSET});
  std::memcpy(bytes.data() + NETWORK_HASH_OFFSET, digest.data(), NETWORK_HASH_SIZE);
  return bytes;
}

std::unique_ptr<NnueNetwork> networkFrom(const NetworkFileContents& contents) {
  auto network = std::make_unique<NnueNetwork>();
  std::vector<uint8_t> bytes = buildNetworkFile(contents);
  EXPECT_EQ(readNetworkImage("test.nnue", bytes, *network), "");
  return network;
}

TempFile::TempFile(std::span<const uint8_t> bytes) {
  const char* directory = std::getenv("TMPDIR");
  std::string pattern = std::string(directory && *directory ? directory : "/tmp") + "/orvane-test-XXXXXX";
  int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) {
    ADD_FAILURE() << "cannot create a temporary file from " << pattern;
    return;
  }
  path_ = pattern;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ADD_FAILURE() << "cannot write " << path_;
      break;
    }
    written += size_t(n);
  }
  close(descriptor);
}

TempFile::~TempFile() {
  if (!path_.empty()) unlink(path_.c_str());
}
