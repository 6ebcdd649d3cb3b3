#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "match/game_record.h"
#include "match/sprt.h"

// The running result of a match from the first engine's view: games won,
// drawn and lost, the pentanomial counts of finished pairs (games 2k+1 and
// 2k+2 share an opening with colours reversed), and each engine's faults by
// kind.
class MatchScore {
 public:
  void add(const PlayedGame& record);

  int64_t wins() const { return wins_; }
  int64_t draws() const { return draws_; }
  int64_t losses() const { return losses_; }
  int64_t games() const { return wins_ + draws_ + losses_; }
  const Pentanomial& pentanomial() const { return pentanomial_; }
  int64_t faults(int engine, Termination kind) const { return faults_[engine][int(kind)]; }
  // "none" or "2 crash, 1 time forfeit".
  std::string faultSummary(int engine) const;

 private:
  static constexpr int TERMINATION_KINDS = int(Termination::START_FAILURE) + 1;

  int64_t wins_ = 0, draws_ = 0, losses_ = 0;
  Pentanomial pentanomial_;
  std::map<int, int> halfPairs_;  // pair index -> half points of its first finished game
  int64_t faults_[2][TERMINATION_KINDS] = {};
};

// The running line: games, W-D-L, Elo with its 95% error, and the SPRT's
// log-likelihood ratio with its bounds and hypotheses.
std::string matchStatusText(const MatchScore& score, int64_t plannedGames, const SprtTest& sprt);
