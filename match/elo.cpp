/*
 * Converts between Elo differences and expected scores on the logistic 400-point scale. It also
 * estimates a match's Elo, with a 95% margin, from its win, draw and loss counts.
 */
#include "match/elo.h"

#include <cmath>
#include <limits>

namespace {

constexpr double ELO_SCALE = 400.0;
constexpr double Z_95 = 1.959963984540054;  // the two-sided 95% quantile of the normal distribution
constexpr double DRAW_POINTS = 0.5;

}  // namespace

// Example: an Elo of 0 gives 0.5, and an Elo of 400 gives 1 / 1.1 ≈ 0.909.
double expectedScore(double elo) { return 1.0 / (1.0 + std::pow(10.0, -elo / ELO_SCALE)); }

// Adding 0 turns the -0 of an even score into +0.
double eloOfScore(double score) { return -ELO_SCALE * std::log10(1.0 / score - 1.0) + 0.0; }

EloEstimate estimateElo(int64_t wins, int64_t draws, int64_t losses) {
  EloEstimate estimate;
  double games = double(wins + draws + losses);
  if (games == 0) return estimate;
  double score = (wins + DRAW_POINTS * draws) / games;
  // A score of 0 or 1 has no finite Elo, so the estimate keeps its default and stays invalid.
  if (score <= 0 || score >= 1) return estimate;
  double variance =
      (wins * std::pow(1 - score, 2) + draws * std::pow(DRAW_POINTS - score, 2) + losses * std::pow(score, 2)) / games;
  // The margin is the 95% quantile times the standard error of the mean score.
  double margin = Z_95 * std::sqrt(variance / games);
  estimate.valid = true;
  // Example: 60 wins, 20 draws and 20 losses give a score of 0.7, which is about +147 Elo.
  estimate.elo = eloOfScore(score);
  double low = score - margin, high = score + margin;
  estimate.error =
      low <= 0 || high >= 1 ? std::numeric_limits<double>::infinity() : (eloOfScore(high) - eloOfScore(low)) / 2;
  return estimate;
}
