#include "match/sprt.h"

#include <cmath>

#include "match/elo.h"

namespace {

constexpr int PENTANOMIAL_BINS = 5;
constexpr double POINTS_PER_BIN = 0.25;  // bin k holds pairs of k/2 points, a pair score of k/4
// An empty bin counts as this many pairs, so that every pair score keeps a
// share and the most likely distributions of both hypotheses exist.
constexpr double EMPTY_BIN_PAIRS = 1e-3;
// Halvings of the multiplier's interval: far below double precision.
constexpr int BISECTION_STEPS = 100;

// The multiplier L of the most likely distribution with mean s (sprt.h). The
// constraint's left side falls strictly with L, from +infinity at -1/(1 - s)
// to -infinity at 1/s, so bisection finds its root.
double meanMultiplier(const double (&shares)[PENTANOMIAL_BINS], double s) {
  double low = -1 / (1 - s), high = 1 / s;
  for (int step = 0; step < BISECTION_STEPS; step++) {
    double middle = (low + high) / 2;
    double constraint = 0;
    for (int k = 0; k < PENTANOMIAL_BINS; k++) {
      double offset = k * POINTS_PER_BIN - s;
      constraint += shares[k] * offset / (1 + middle * offset);
    }
    (constraint > 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace

double pentanomialLlr(const Pentanomial& pentanomial, double elo0, double elo1) {
  if (pentanomial.pairs() == 0) return 0;
  double shares[PENTANOMIAL_BINS];
  double pairs = 0;
  for (int k = 0; k < PENTANOMIAL_BINS; k++) {
    shares[k] = pentanomial.counts[k] ? double(pentanomial.counts[k]) : EMPTY_BIN_PAIRS;
    pairs += shares[k];
  }
  for (double& share : shares) share /= pairs;
  double s0 = expectedScore(elo0), s1 = expectedScore(elo1);
  double multiplier0 = meanMultiplier(shares, s0), multiplier1 = meanMultiplier(shares, s1);
  double llr = 0;
  for (int k = 0; k < PENTANOMIAL_BINS; k++) {
    double a = k * POINTS_PER_BIN;
    llr += shares[k] * (std::log1p(multiplier0 * (a - s0)) - std::log1p(multiplier1 * (a - s1)));
  }
  return pairs * llr;
}

SprtBounds sprtBounds(double alpha, double beta) {
  return {std::log(beta / (1 - alpha)), std::log((1 - beta) / alpha)};
}
