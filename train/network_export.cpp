/*
 * Turns the float network into the engine's integer network file and checks that no legal position
 * can overflow the engine's integers. quantise rounds every weight into NetworkFileContents,
 * folding the hidden bias into the own-king rows, then bounds each hidden unit's accumulator and
 * each vector partial output sum over the worst case. exportNetwork builds and writes the file
 * image only when that report holds no error, and describe turns the report into a progress line.
 */
#include "train/network_export.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "common/file_io.h"
#include "common/replace_file.h"
#include "train/output_partials.h"

namespace {

constexpr int ROWS_PER_KIND = 64;
constexpr int OWN_KING_BLOCK = 5;        // file rows 320..383: own king
constexpr int OPPONENT_KING_BLOCK = 11;  // file rows 704..767: the opponent's king
constexpr int MAX_OTHER_MEN = 30;        // men besides the two kings
constexpr int32_t INT16_LIMIT = std::numeric_limits<int16_t>::max();
constexpr int32_t LARGEST_ACTIVATION = NNUE_QA * NNUE_QA;

// Rounds half away from zero, then clamps to +-32767 and counts the clip; e.g. 40000.4 becomes
// 32767 and clipped grows by one, and -32768 is never produced.
int16_t roundToInt16(double value, uint32_t& clipped) {
  double rounded = std::round(value);
  if (std::abs(rounded) > INT16_LIMIT) {
    ++clipped;
    rounded = std::clamp(rounded, -double(INT16_LIMIT), double(INT16_LIMIT));
  }
  return int16_t(rounded);
}

void quantiseFeatureRows(const FloatNetwork& network, NetworkFileContents& contents, uint32_t& clipped) {
  for (int fileRow = 0; fileRow < NNUE_INPUTS; ++fileRow) {
    // File rows are visited in file order and each reads the float row at its internal index, so
    // the float network's row order is translated here.
    const float* row = network.featureRow(internalFeatureRow(fileRow));
    bool ownKing = fileRow / ROWS_PER_KIND == OWN_KING_BLOCK;
    int16_t* target = contents.featureRow(fileRow);
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      double weight = double(row[i]) + (ownKing ? double(network.hiddenBias()[i]) : 0.0);
      target[i] = roundToInt16(weight * NNUE_QA, clipped);
    }
  }
}

// The largest |value| hidden unit `unit` can take on a legal board: one own
// king, one opposing king and at most 30 other men, each on its own feature
// row, so the extreme sums take the extreme king rows and the 30 most
// positive (or most negative) other rows.
int32_t worstAccumulator(const NetworkFileContents& contents, int unit) {
  // Each extreme starts beyond any int16 weight on the wrong side, so the first king row of a
  // block sets both.
  int32_t ownKingHigh = -INT16_LIMIT, ownKingLow = INT16_LIMIT;
  int32_t opponentKingHigh = -INT16_LIMIT, opponentKingLow = INT16_LIMIT;
  std::vector<int32_t> others;
  for (int fileRow = 0; fileRow < NNUE_INPUTS; ++fileRow) {
    int32_t weight = contents.featureWeights[size_t(fileRow) * NNUE_HIDDEN + unit];
    int block = fileRow / ROWS_PER_KIND;
    if (block == OWN_KING_BLOCK) {
      ownKingHigh = std::max(ownKingHigh, weight);
      ownKingLow = std::min(ownKingLow, weight);
    } else if (block == OPPONENT_KING_BLOCK) {
      opponentKingHigh = std::max(opponentKingHigh, weight);
      opponentKingLow = std::min(opponentKingLow, weight);
    } else {
      others.push_back(weight);
    }
  }
  std::sort(others.begin(), others.end());
  int32_t high = ownKingHigh + opponentKingHigh;
  int32_t low = ownKingLow + opponentKingLow;
  // Both kings are always on the board, so their rows count even when they pull the wrong way; any
  // other man may be absent, so only positive rows raise high and only negative rows lower low.
  for (int k = 0; k < MAX_OTHER_MEN; ++k) {
    high += std::max(others[others.size() - 1 - k], 0);
    low += std::min(others[k], 0);
  }
  return std::max(std::abs(high), std::abs(low));
}

// The largest magnitude a partial output sum of the vector path can take: the
// worst case puts every unit of one sign at QA.
int64_t worstPartialSum(const NetworkFileContents& contents) {
  // The sums are int64 so the check itself cannot overflow however large the int16 weights are.
  const OutputPartialSums<int64_t> sums(contents.outputWeights.data());
  int64_t worst = 0;
  for (int partial = 0; partial < NNUE_OUTPUT_PARTIALS; ++partial) {
    worst = std::max({worst, sums.positive[partial], -sums.negative[partial]});
  }
  // E.g. a partial whose positive weights sum to 1000 reaches 1000 * QA^2 when all its units sit
  // at the largest activation.
  return worst * LARGEST_ACTIVATION;
}

}  // namespace

QuantisationReport quantise(const FloatNetwork& network, NetworkFileContents& contents) {
  QuantisationReport report;
  quantiseFeatureRows(network, contents, report.clippedWeights);
  const double outputScale = double(OUTPUT_UNIT_CP) * NNUE_QB;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      // Both halves use the same scale; values beyond int16 are clipped and counted rather than
      // refused.
      contents.outputHalf(half)[i] = roundToInt16(network.outputHalf(half)[i] * outputScale, report.clippedWeights);
    }
  }
  double bias = std::round(double(network.outputBias()) * OUTPUT_UNIT_CP * NNUE_OUTPUT_DIVISOR);
  // The range check comes before the cast, since converting an out-of-range double to int32_t is
  // undefined behaviour.
  if (std::abs(bias) > double(std::numeric_limits<int32_t>::max())) {
    report.error = "the output bias " + std::to_string(network.outputBias()) + " does not fit 32 bits";
    return report;
  }
  contents.outputBias = int32_t(bias);
  // The bounds are taken from the quantised file weights, so rounding and clipping are already
  // accounted for.
  for (int unit = 0; unit < NNUE_HIDDEN; ++unit) {
    report.worstAccumulator = std::max(report.worstAccumulator, worstAccumulator(contents, unit));
  }
  if (report.worstAccumulator > INT16_LIMIT) {
    report.error = "a hidden value can reach " + std::to_string(report.worstAccumulator) + ", beyond 16 bits";
  }
  report.worstPartialSum = worstPartialSum(contents);
  if (report.worstPartialSum > std::numeric_limits<int32_t>::max()) {
    report.error = "a partial output sum of the vector path can reach " + std::to_string(report.worstPartialSum) +
                   ", beyond 32 bits";
  }
  return report;
}

QuantisationReport exportNetwork(const FloatNetwork& network, const std::string& path) {
  NetworkFileContents contents;
  QuantisationReport report = quantise(network, contents);
  // On any quantisation error replaceFile is never called, so an existing file at path is left as
  // it is.
  if (!report.error.empty()) return report;
  std::vector<uint8_t> image = buildNetworkFile(contents);
  // The writer is handed a descriptor and returns whether the whole image was written.
  auto write = [&image](int descriptor) { return writeAll(descriptor, image.data(), image.size()); };
  if (!replaceFile(path, write)) report.error = "cannot write " + path;
  return report;
}

std::string describe(const QuantisationReport& report) {
  std::string text = "worst hidden value " + std::to_string(report.worstAccumulator) + " of " +
                     std::to_string(INT16_LIMIT) + ", worst vector partial sum " +
                     std::to_string(report.worstPartialSum) + " of " +
                     std::to_string(std::numeric_limits<int32_t>::max());
  if (report.clippedWeights > 0) text += ", " + std::to_string(report.clippedWeights) + " weights clipped";
  return text;
}
