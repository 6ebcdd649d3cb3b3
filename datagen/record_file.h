#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/game_record.h"

// The output file of a generation run, written by appending whole records.
// Each record goes to the file in one write as soon as its game is over, so
// a run that ends, by a count, Ctrl-C or even a crash, loses at most the game
// being played; a failed write is cut off again at once, and a write cut
// short by a kill leaves a torn last record, which readers drop and the next
// open cuts off.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens the file for appending, creating it when missing. The records
  // already in it are counted; a torn record at its end is cut off. A file
  // holding bytes that are no record is refused. Returns an error text,
  // empty on success.
  std::string open(const std::string& path);
  // Appends the record; false when the write failed.
  bool append(const GameRecord& game);

  uint64_t games() const { return games_; }
  uint64_t positions() const { return positions_; }  // scored plies
  uint64_t cutBytes() const { return cutBytes_; }    // torn bytes cut off by open

 private:
  // Counts the whole records of an existing file and cuts a torn tail off.
  std::string scanExisting(const std::string& path);

  int descriptor_ = -1;
  uint64_t games_ = 0;
  uint64_t positions_ = 0;
  uint64_t cutBytes_ = 0;
  std::vector<uint8_t> bytes_;
};
