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
// the generalised SPRT's: each hypothesis is represented by the most likely
// distribution of pair scores whose mean is its expected score. With a_k = k/4
// the pair scores (points / 2), p_k the observed shares of the N pairs and
// s the expected score of the hypothesis, that distribution is
//   q_k = p_k / (1 + L (a_k - s)),
// L the root of sum p_k (a_k - s) / (1 + L (a_k - s)) = 0 between -1/(1 - s)
// and 1/s (where every q_k stays positive), and
//   LLR = N sum p_k log(q1_k / q0_k).
// Unlike the normal approximation with the observed variance, this stays
// small while there are few pairs: a handful of pairs in one bin has almost
// no variance but decides nothing. Empty bins count as 0.001 pairs (the usual
// regularisation). Without pairs the ratio is 0.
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
