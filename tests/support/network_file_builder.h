#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "eval/nnue_network.h"

// What a network file holds, field by field, in file order. The defaults are a
// valid header with all weights zero.
struct NetworkFileContents {
  uint32_t formatVersion = 1;
  uint32_t architectureId = 1;
  uint32_t featureSet = 1;
  uint16_t qa = NNUE_QA;
  uint16_t qb = NNUE_QB;
  uint16_t nInput = NNUE_INPUTS;
  uint16_t nHidden = NNUE_HIDDEN;
  std::vector<int16_t> featureWeights = std::vector<int16_t>(NNUE_INPUTS * NNUE_HIDDEN);  // file row order
  std::vector<int16_t> outputWeights = std::vector<int16_t>(2 * NNUE_HIDDEN);             // own half, then other half
  int32_t outputBias = 0;

  int16_t* featureRow(int fileRow) { return featureWeights.data() + fileRow * NNUE_HIDDEN; }
};

// Feature weights drawn from [-featureLimit, featureLimit], output weights
// from [-outputLimit, outputLimit], the bias from [-2^24, 2^24]; the same seed
// gives the same contents.
NetworkFileContents randomNetworkContents(uint32_t seed, int featureLimit, int outputLimit);

// The file bytes, with the weight hash computed over the weights.
std::vector<uint8_t> buildNetworkFile(const NetworkFileContents& contents);

// A network read from the built file; fails the current test when the file is
// refused. `useAvx2` is left as the processor allows.
std::unique_ptr<NnueNetwork> networkFrom(const NetworkFileContents& contents);

// A file with the given bytes in the temporary directory, removed when the
// object goes out of scope.
class TempFile {
 public:
  explicit TempFile(std::span<const uint8_t> bytes);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
