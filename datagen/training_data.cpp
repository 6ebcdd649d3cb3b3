/*
 * Reads a data file record by record and replays each one with expandGame, which visits the kept
 * positions and counts the filter's work. A game's totals are added only after its replay
 * succeeds. At the end, the summary holds how far the whole records reached and whether the file
 * ended torn or corrupt.
 */
#include "datagen/training_data.h"

#include "datagen/record_reader.h"

namespace {

// The failing game's index is the number of games already completed, so the third game (index 2)
// prints as "game 3".
std::string replayError(ReplayStatus status, uint64_t game) {
  const char* what = status == ReplayStatus::BAD_FEN ? "a start position that does not read" : "an illegal move";
  return "game " + std::to_string(game + 1) + " has " + what;
}

}  // namespace

void DataSummary::add(const DataSummary& other) {
  games += other.games;
  plies += other.plies;
  recordBytes += other.recordBytes;
  counts.add(other.counts);
  for (int r = 0; r < GAME_RESULT_COUNT; r++) results[r] += other.results[r];
  for (int r = 0; r <= LAST_END_REASON; r++) reasons[r] += other.reasons[r];
  torn = torn || other.torn;
  if (error.empty()) error = other.error;
}

DataSummary readTrainingData(const std::string& path, const PositionFilter& filter, const PositionVisitor& visit) {
  DataSummary summary;
  GameRecordReader reader(path);
  GameRecord game;
  ReadStatus status;
  while ((status = reader.next(game)) == ReadStatus::GAME) {
    ReplayStatus replay = expandGame(game, filter, visit, summary.counts);
    if (replay != ReplayStatus::OK) {
      // The loop leaves with status still GAME, so neither branch below fires; the failing game's
      // positions up to its bad move were visited, but the game is not counted.
      summary.error = path + ": " + replayError(replay, summary.games);
      break;
    }
    summary.games++;
    summary.plies += game.plies.size();
    summary.results[int(game.result)]++;
    summary.reasons[int(game.reason)]++;
  }
  summary.recordBytes = reader.offset();
  if (status == ReadStatus::TORN) summary.torn = true;
  if (status == ReadStatus::CORRUPT) summary.error = path + ": " + reader.error();
  return summary;
}
