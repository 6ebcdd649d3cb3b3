#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "datagen/game_record.h"
#include "datagen/self_play.h"

struct GenerationSettings {
  std::string outputPath;
  uint64_t seed = 1;
  uint64_t gameTarget = 0;      // stop once the file holds this many games; 0: no such limit
  uint64_t positionTarget = 0;  // stop once it holds this many scored positions; 0: no such limit
  SelfPlaySettings selfPlay;
};

struct GenerationProgress {
  uint64_t games = 0;  // in the file, earlier runs included
  uint64_t positions = 0;
  uint64_t newGames = 0;  // played by this run
  uint64_t newPositions = 0;
  uint64_t nodes = 0;                        // searched by this run, unfinished games included
  int64_t elapsedMs = 0;                     // since this run started
  uint64_t results[GAME_RESULT_COUNT] = {};  // of this run's games, by GameResult
  uint64_t cutBytes = 0;                     // torn bytes cut off the file's end at the start
};

using ProgressReport = std::function<void(const GenerationProgress&)>;

// The seed of the game with index `gameIndex` (0 for a file's first game) in
// the stream of `seed`: games of different streams or indexes are unrelated.
uint64_t gameSeed(uint64_t seed, uint64_t gameIndex);

// Plays self-play games into the output file until it holds the targets (the
// first one reached) or `interrupt` is set. The file is appended to: the
// games already in it count towards the targets, and the run continues the
// seed's stream after them (game i of the file is always the game of
// gameSeed(seed, i)), so a run that is stopped and run again writes what one
// uninterrupted run would have. `report` is called after the file is opened
// and after every game written. Returns an error text, empty on success; a
// game cut short by `interrupt` is not written.
std::string runGeneration(const GenerationSettings& settings, const std::atomic<bool>& interrupt,
                          const ProgressReport& report);
