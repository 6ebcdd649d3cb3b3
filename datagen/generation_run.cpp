/*
 * Runs a generation: it opens the record file, which counts the games already in it, then plays
 * seeded self-play games and appends each finished one until a target or the interrupt flag stops
 * it. The file's game count serves both as the progress count and as the index of the next game's
 * seed. That shared count is what lets a resumed run continue the same stream.
 */
#include "datagen/generation_run.h"

#include "board/clock.h"
#include "datagen/record_file.h"

namespace {

// The finaliser of SplitMix64: a bijection that spreads every input bit over
// the whole word.
uint64_t mixBits(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A target of 0 never stops the run; with both at 0 only the interrupt ends it.
bool targetReached(const GenerationSettings& settings, const RecordFile& file) {
  return (settings.gameTarget != 0 && file.games() >= settings.gameTarget) ||
         (settings.positionTarget != 0 && file.positions() >= settings.positionTarget);
}

}  // namespace

// The inner mixBits keeps nearby seeds apart: without it, seed 1 at index 3 and seed 2 at index 0
// would both give mixBits(2) and play the same game.
uint64_t gameSeed(uint64_t seed, uint64_t gameIndex) { return mixBits(mixBits(seed) ^ gameIndex); }

std::string runGeneration(const GenerationSettings& settings, const std::atomic<bool>& interrupt,
                          const ProgressReport& report) {
  RecordFile file;
  std::string problem = file.open(settings.outputPath);
  if (!problem.empty()) return problem;
  int64_t start = nowMs();
  GenerationProgress progress;
  progress.games = file.games();
  progress.positions = file.positions();
  progress.cutBytes = file.cutBytes();
  report(progress);
  SelfPlay selfPlay(settings.selfPlay, interrupt);
  GameRecord game;
  while (!targetReached(settings, file) && !interrupt.load()) {
    // The index comes from the file's count rather than the loop, so a resumed run picks up right
    // after the last game written.
    bool finished = selfPlay.playGame(gameSeed(settings.seed, file.games()), game);
    progress.nodes = selfPlay.nodes();
    progress.elapsedMs = nowMs() - start;
    // A game cut short is dropped unwritten and unreported, and the run still returns success.
    if (!finished) break;
    // A failed write ends the run with an error before the game is counted.
    if (!file.append(game)) return settings.outputPath + ": a write failed";
    progress.games = file.games();
    progress.positions = file.positions();
    progress.newGames++;
    progress.newPositions += game.scoredPlies();
    progress.results[int(game.result)]++;
    report(progress);
  }
  return "";
}
