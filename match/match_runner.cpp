/*
 * Runs the games of a match on concurrency threads that share one Match. Each worker owns two
 * adapter slots and takes game indices from a shared counter. It plays each game outside the lock
 * and hands the record to report, which, under the lock, updates the score, appends the PGN,
 * prints progress and tests the SPRT stop. openPgn and startFirstEngines must both succeed before
 * any worker starts, and the first worker reuses the engines started there. Setting stopped_ only
 * ends the taking of new games, so games already running still finish and are reported.
 */
#include "match/match_runner.h"

#include <memory>
#include <mutex>
#include <thread>

#include "match/pgn_writer.h"
#include "match/uci_adapter.h"
#include "match/xboard_adapter.h"

namespace {

// Each opening is played this many times in a row, once with each engine as White.
constexpr int GAMES_PER_OPENING = 2;

// Any protocol other than XBOARD gets a UCI adapter.
std::unique_ptr<EngineAdapter> makeAdapter(const EngineSettings& settings) {
  if (settings.protocol == EngineProtocol::XBOARD) return std::make_unique<XBoardAdapter>(settings);
  return std::make_unique<UciAdapter>(settings);
}

// What the workers share; every member is used under `lock_` only, except
// the options, the openings and the engine names, which do not change once
// the first engines have started.
class Match {
 public:
  // planned_ is fixed here from options.games or from the opening count, and it never changes
  // during the match.
  Match(const MatchOptions& options, const std::vector<Opening>& openings, ProgressLine& progress)
      : options_(options), openings_(openings), progress_(progress), planned_(plannedGames(options, openings)) {}

  bool openPgn() { return pgn_.open(options_.pgnPath, summary_.error); }
  // Starts the engines of the first worker, to stop a match whose engines
  // cannot run at all before it begins.
  bool startFirstEngines(std::unique_ptr<EngineAdapter> engines[2]);
  void work(std::unique_ptr<EngineAdapter> engines[2]);
  MatchSummary& summary() { return summary_; }

 private:
  bool takeGame(int& index);
  PlayedGame playOne(int index, std::unique_ptr<EngineAdapter> engines[2]);
  void report(PlayedGame record);

  const MatchOptions& options_;
  const std::vector<Opening>& openings_;
  ProgressLine& progress_;
  const int planned_;
  std::mutex lock_;
  int nextGame_ = 0;
  bool stopped_ = false;
  PgnFile pgn_;
  MatchSummary summary_;
};

// Starts engine 1 and then engine 2, stopping at the first failure with its message in
// summary_.error. The names recorded here also serve as the names of games that could not be
// played.
bool Match::startFirstEngines(std::unique_ptr<EngineAdapter> engines[2]) {
  for (int e = 0; e < 2; e++) {
    engines[e] = makeAdapter(options_.engines[e]);
    std::string error;
    if (!engines[e]->start(error)) {
      summary_.error =
          "engine " + std::to_string(e + 1) + " (" + options_.engines[e].program + ") cannot start: " + error;
      return false;
    }
    summary_.names[e] = engines[e]->name();
  }
  progress_.update(matchStatusText(summary_.score, planned_, options_.sprt));
  return true;
}

// The lock keeps two workers from taking the same index. Indices go out as 0, 1, 2 and so on until
// planned_ is reached or the match is stopped.
bool Match::takeGame(int& index) {
  std::lock_guard<std::mutex> guard(lock_);
  if (stopped_ || nextGame_ >= planned_) return false;
  index = nextGame_++;
  return true;
}

PlayedGame Match::playOne(int index, std::unique_ptr<EngineAdapter> engines[2]) {
  // Example with 3 openings: index 5 takes opening (5/2)%3 = 2 with whiteEngine 1, so the second
  // engine plays White. Index 6 wraps to opening 0 with the first engine as White.
  const Opening& opening = openings_[size_t(index / GAMES_PER_OPENING) % openings_.size()];
  int whiteEngine = index % GAMES_PER_OPENING;
  PlayedGame record;
  bool started = true;
  for (int e = 0; e < 2 && started; e++) {
    // Only an empty slot or an unhealthy adapter is replaced, so a worker keeps its engines from
    // one game to the next.
    if (engines[e] && engines[e]->healthy()) continue;
    engines[e] = makeAdapter(options_.engines[e]);
    std::string error;
    if (!engines[e]->start(error)) {
      // A failed start turns the game into an unplayed one, charged to the colour the failing
      // engine would have played.
      record = unplayedGame(opening, e == whiteEngine ? WHITE : BLACK, error);
      started = false;
    }
  }
  if (started) {
    record = playGame(*engines[whiteEngine], *engines[1 - whiteEngine], opening, options_.rules);
  } else {
    // No game ran, so the names come from startFirstEngines.
    record.whiteName = summary_.names[whiteEngine];
    record.blackName = summary_.names[1 - whiteEngine];
  }
  record.number = index + 1;
  record.opening = int(size_t(index / GAMES_PER_OPENING) % openings_.size());
  record.whiteEngine = whiteEngine;
  return record;
}

// The whole body runs under the lock, so records are counted, written and printed one at a time in
// finishing order.
void Match::report(PlayedGame record) {
  std::lock_guard<std::mutex> guard(lock_);
  summary_.score.add(record);
  std::string error;
  // Once any error is stored, no further game is written and no new game is taken, but this game
  // is still counted and printed.
  if (summary_.error.empty() && !pgn_.append(pgnText(record, options_.event, options_.rules.control), error)) {
    summary_.error = error;
    stopped_ = true;
  }
  progress_.print("Game " + std::to_string(record.number) + " (" + record.whiteName + " vs " + record.blackName +
                  ", opening " + std::to_string(record.opening + 1) + "): " + outcomeText(record.outcome) + " {" +
                  record.reason + "}");
  progress_.update(matchStatusText(summary_.score, planned_, options_.sprt));
  summary_.games.push_back(std::move(record));
  // The test runs after every game until a bound is first crossed. stopped_ then blocks new games
  // while running games still finish and count.
  if (options_.sprtStops && !summary_.sprtStopped) {
    double llr = pentanomialLlr(summary_.score.pentanomial(), options_.sprt.elo0, options_.sprt.elo1);
    SprtBounds bounds = sprtBounds(options_.sprt.alpha, options_.sprt.beta);
    summary_.sprtStopped = llr <= bounds.lower || llr >= bounds.upper;
    stopped_ = stopped_ || summary_.sprtStopped;
  }
}

// Returns when takeGame refuses: every planned game has been taken or the match has stopped.
void Match::work(std::unique_ptr<EngineAdapter> engines[2]) {
  int index;
  while (takeGame(index)) report(playOne(index, engines));
}

}  // namespace

// With games 0, each opening is played twice: 10 openings give 20 games.
int plannedGames(const MatchOptions& options, const std::vector<Opening>& openings) {
  return options.games > 0 ? options.games : int(openings.size()) * GAMES_PER_OPENING;
}

MatchSummary runMatch(const MatchOptions& options, const std::vector<Opening>& openings, ProgressLine& progress) {
  Match match(options, openings, progress);
  // Slots 2w and 2w+1 belong to worker w. Worker 0 is the calling thread and uses the engines that
  // startFirstEngines put in slots 0 and 1.
  std::vector<std::unique_ptr<EngineAdapter>> engines(size_t(options.concurrency) * 2);
  if (match.openPgn() && match.startFirstEngines(&engines[0])) {
    std::vector<std::thread> workers;
    for (int w = 1; w < options.concurrency; w++)
      workers.emplace_back([&match, &engines, w] { match.work(&engines[2 * w]); });
    match.work(&engines[0]);
    for (std::thread& worker : workers) worker.join();
  }
  // Every adapter is destroyed only after all workers have been joined.
  engines.clear();
  progress.finish();
  return std::move(match.summary());
}
