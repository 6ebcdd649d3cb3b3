/*
 * Tracks runs of consecutive scored engine moves to end a match game early. record updates three
 * counters after every move, decision compares them with the rules, and reason words a decision
 * that has already been made.
 */
#include "match/adjudication.h"

#include <cstdlib>

void MatchAdjudicator::record(int32_t ply, bool hasScore, int32_t whiteScore) {
  if (!hasScore) {
    // A move without a score resets all three runs.
    whiteAhead_ = blackAhead_ = level_ = 0;
    return;
  }
  // Example with winScore 300: scores 350 and 400 make whiteAhead_ 2, and a following 250 resets
  // it to 0.
  whiteAhead_ = whiteScore >= rules_.winScore ? whiteAhead_ + 1 : 0;
  blackAhead_ = -whiteScore >= rules_.winScore ? blackAhead_ + 1 : 0;
  // Before drawFromPly this counter stays 0, so a draw run only starts counting from that ply.
  level_ = ply >= rules_.drawFromPly && std::abs(whiteScore) <= rules_.drawScore ? level_ + 1 : 0;
}

GameOutcome MatchAdjudicator::decision() const {
  // White is checked first, then Black, then a draw.
  if (rules_.win && whiteAhead_ >= rules_.winPlies) return GameOutcome::WHITE_WINS;
  if (rules_.win && blackAhead_ >= rules_.winPlies) return GameOutcome::BLACK_WINS;
  if (rules_.draw && level_ >= rules_.drawPlies) return GameOutcome::DRAW;
  return GameOutcome::UNFINISHED;
}

std::string MatchAdjudicator::reason() const {
  if (decision() == GameOutcome::DRAW) {
    return "Adjudicated draw: scores within " + std::to_string(rules_.drawScore) + " cp for " +
           std::to_string(rules_.drawPlies) + " plies from ply " + std::to_string(rules_.drawFromPly);
  }
  // Every decision other than a draw that reaches this line is worded as a win.
  return std::string("Adjudicated win for ") + (decision() == GameOutcome::WHITE_WINS ? "White" : "Black") +
         ": both engines' scores beyond " + std::to_string(rules_.winScore) + " cp for " +
         std::to_string(rules_.winPlies) + " plies";
}
