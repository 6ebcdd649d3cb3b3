#pragma once

#include <cstdint>

// Game pairs (one opening, colours reversed) counted by the points the first
// engine made in the pair: counts[k] pairs with k/2 points, k = 0..4.
struct Pentanomial {
  int64_t counts[5] = {0, 0, 0, 0, 0};

  int64_t pairs() const { return counts[0] + counts[1] + counts[2] + counts[3] + counts[4]; }
};

// The sequential probability ratio test of H0: Elo = elo0 against
// H1: Elo = elo1 (logistic Elo), on game pairs. The log-likelihood ratio is
// the generalised SPRT's normal approximation in common use for pentanomial
// results: with x the pair score scaled to 0..1 (points / 2), m its mean
// and v its variance over the N pairs, and s0, s1 the expected scores of
// elo0 and elo1,
//   LLR = N (s1 - s0) (2m - s0 - s1) / (2v).
// Empty bins count as 0.001 pairs (the usual regularisation), so that a
// one-sided result still has a variance. Without pairs the ratio is 0.
double pentanomialLlr(const Pentanomial& pentanomial, double elo0, double elo1);

// Wald's bounds: stop for H1 at log((1 - beta) / alpha), for H0 at
// log(beta / (1 - alpha)).
struct SprtBounds {
  double lower;
  double upper;
};
SprtBounds sprtBounds(double alpha, double beta);

struct SprtTest {
  double elo0 = 0;
  double elo1 = 5;
  double alpha = 0.05;
  double beta = 0.05;
};
