#pragma once

#include <cstdint>
#include <string>

#include "datagen/game_record.h"
#include "datagen/training_positions.h"

// What reading a data file found.
struct DataSummary {
  uint64_t games = 0;
  uint64_t plies = 0;        // every recorded ply, random opening plies included
  uint64_t recordBytes = 0;  // bytes of the whole records
  FilterCounts counts;
  uint64_t results[GAME_RESULT_COUNT] = {};    // by GameResult
  uint64_t reasons[LAST_END_REASON + 1] = {};  // by EndReason
  bool torn = false;                           // the file ended inside a record, which was dropped
  std::string error;                           // empty unless a record was corrupt or did not replay

  void add(const DataSummary& other);
};

// Reads the game records of the file at `path` in order, expands each with
// the filter and passes the kept positions to `visit`. A torn last record is
// dropped and noted in `torn`. A corrupt record, or one whose start position
// or moves do not replay, ends the reading with `error` set; the positions of
// the records before it have been visited (and those of the failing record
// up to its bad move).
DataSummary readTrainingData(const std::string& path, const PositionFilter& filter, const PositionVisitor& visit);
