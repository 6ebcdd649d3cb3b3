#include "match/sprt.h"

#include <cmath>

#include "match/elo.h"

namespace {

constexpr int PENTANOMIAL_BINS = 5;
constexpr double POINTS_PER_BIN = 0.25;  // bin k holds pairs of k/2 points, a pair score of k/4
// An empty bin counts as this many pairs, so that one-sided results (every
// pair won, say) still have a variance and the test can end on them.
constexpr double EMPTY_BIN_PAIRS = 1e-3;

}  // namespace

double pentanomialLlr(const Pentanomial& pentanomial, double elo0, double elo1) {
  if (pentanomial.pairs() == 0) return 0;
  double counts[PENTANOMIAL_BINS];
  double pairs = 0;
  for (int k = 0; k < PENTANOMIAL_BINS; k++) {
    counts[k] = pentanomial.counts[k] ? double(pentanomial.counts[k]) : EMPTY_BIN_PAIRS;
    pairs += counts[k];
  }
  double mean = 0;
  for (int k = 0; k < PENTANOMIAL_BINS; k++) mean += counts[k] * k * POINTS_PER_BIN;
  mean /= pairs;
  double variance = 0;
  for (int k = 0; k < PENTANOMIAL_BINS; k++) variance += counts[k] * std::pow(k * POINTS_PER_BIN - mean, 2);
  variance /= pairs;
  double s0 = expectedScore(elo0), s1 = expectedScore(elo1);
  return pairs * (s1 - s0) * (2 * mean - s0 - s1) / (2 * variance);
}

SprtBounds sprtBounds(double alpha, double beta) {
  return {std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)};
}
