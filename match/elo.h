#pragma once

#include <cstdint>

// The logistic Elo model: a player Elo points stronger scores
// 1 / (1 + 10^(-Elo/400)) per game on average.
double expectedScore(double elo);
// The inverse: -400 log10(1/score - 1), for 0 < score < 1.
double eloOfScore(double score);

// The Elo difference a match score shows and its 95% error margin.
struct EloEstimate {
  bool valid = false;  // false without games or with a score of 0 or 1
  double elo = 0;
  double error = 0;  // half the width of the interval; infinite when it reaches 0 or 1
};

// From the games' win, draw and loss counts: score s = (W + D/2) / N, the
// variance of one game's score v = (W (1-s)^2 + D (1/2-s)^2 + L s^2) / N,
// the score's interval s +- 1.959964 sqrt(v / N), and the error half the
// Elo width of that interval.
EloEstimate estimateElo(int64_t wins, int64_t draws, int64_t losses);
