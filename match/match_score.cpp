/*
 * Keeps the running score of a match from the first engine's side. add turns each record into 0, 1
 * or 2 half points and counts it as a loss, draw or win. It also charges fault terminations to the
 * engine that caused them and pairs games that share an opening into pentanomial counts.
 * matchStatusText reads these counts to build the progress line with the Elo estimate and the SPRT
 * log-likelihood ratio.
 */
#include "match/match_score.h"

#include <cmath>
#include <cstdio>

#include "match/elo.h"

namespace {

constexpr int HALF_POINTS_WIN = 2;
constexpr int HALF_POINTS_DRAW = 1;

// The first engine's half points in a game.
int halfPointsOfFirstEngine(const PlayedGame& record) {
  // A draw gives 1 whatever the colours. Otherwise the first engine wins when it played the
  // winning colour: whiteEngine 1 with BLACK_WINS gives 2.
  if (record.outcome == GameOutcome::DRAW) return HALF_POINTS_DRAW;
  bool whiteWon = record.outcome == GameOutcome::WHITE_WINS;
  return whiteWon == (record.whiteEngine == 0) ? HALF_POINTS_WIN : 0;
}

}  // namespace

void MatchScore::add(const PlayedGame& record) {
  int half = halfPointsOfFirstEngine(record);
  if (half == HALF_POINTS_WIN) wins_++;
  if (half == HALF_POINTS_DRAW) draws_++;
  if (half == 0) losses_++;
  if (isFault(record.termination)) {
    // faultyColour 0 charges the engine that played White; any other value charges the one that
    // played Black.
    int faulty = record.faultyColour == 0 ? record.whiteEngine : 1 - record.whiteEngine;
    faults_[faulty][int(record.termination)]++;
  }
  // Games 1 and 2 form pair 0, and games 3 and 4 form pair 1, whichever finishes first. The first
  // result waits in halfPairs_, and the second adds the sum as an index from 0 to 4: a win (2)
  // plus a draw (1) counts in counts[3]. A pair whose partner never finishes stays out of the
  // pentanomial.
  int pair = (record.number - 1) / 2;
  auto first = halfPairs_.find(pair);
  if (first == halfPairs_.end()) {
    halfPairs_[pair] = half;
    return;
  }
  pentanomial_.counts[first->second + half]++;
  halfPairs_.erase(first);
}

std::string MatchScore::faultSummary(int engine) const {
  std::string text;
  // Only kinds from TIME_FORFEIT up to START_FAILURE are listed, and kinds with a zero count are
  // skipped.
  for (int kind = int(Termination::TIME_FORFEIT); kind < TERMINATION_KINDS; kind++) {
    if (faults_[engine][kind] == 0) continue;
    text += (text.empty() ? "" : ", ") + std::to_string(faults_[engine][kind]) + " " + faultName(Termination(kind));
  }
  return text.empty() ? "none" : text;
}

std::string matchStatusText(const MatchScore& score, int64_t plannedGames, const SprtTest& sprt) {
  char text[256];
  int length = std::snprintf(text, sizeof text, "Games %lld/%lld: %lld-%lld-%lld (W-D-L)", (long long)score.games(),
                             (long long)plannedGames, (long long)score.wins(), (long long)score.draws(),
                             (long long)score.losses());
  // The length returned by the first snprintf sizes the string; the later calls are appended as C
  // strings.
  std::string line(text, size_t(length));
  EloEstimate elo = estimateElo(score.wins(), score.draws(), score.losses());
  // Three cases: no estimate, an estimate with infinite error, or an estimate with a finite error.
  if (!elo.valid) {
    line += "  Elo n/a";
  } else if (std::isinf(elo.error)) {
    std::snprintf(text, sizeof text, "  Elo %+.1f +/- inf", elo.elo);
    line += text;
  } else {
    std::snprintf(text, sizeof text, "  Elo %+.1f +/- %.1f", elo.elo, elo.error);
    line += text;
  }
  SprtBounds bounds = sprtBounds(sprt.alpha, sprt.beta);
  std::snprintf(text, sizeof text, "  LLR %.2f (%.2f, %.2f) [%g, %g]",
                pentanomialLlr(score.pentanomial(), sprt.elo0, sprt.elo1), bounds.lower, bounds.upper, sprt.elo0,
                sprt.elo1);
  return line + text;
}
