#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/file_handle.h"
#include "datagen/game_record.h"

enum class ReadStatus {
  GAME,     // a whole record was read
  END,      // the file ends after the last whole record
  TORN,     // the file ends inside a record: an interrupted write; the part is dropped
  CORRUPT,  // the bytes at the current offset are no record (see error())
};

// Reads the game records of one file in order. The record's frame is checked
// (magic, version, length, result and reason); whether its FEN and moves make
// a game is checked when it is replayed (expandGame).
class GameRecordReader {
 public:
  // Opens the file; isOpen() tells whether that worked (if not, next
  // returns CORRUPT and error() says so).
  explicit GameRecordReader(const std::string& path);

  bool isOpen() const { return file_ != nullptr; }
  // Reads the next record into `game` (GAME) or tells why there is none.
  // After END, TORN or CORRUPT every further call returns the same.
  ReadStatus next(GameRecord& game);
  // Bytes of the whole records read so far: where a torn or corrupt part starts.
  uint64_t offset() const { return offset_; }
  const std::string& error() const { return error_; }

 private:
  ReadStatus fail(ReadStatus status, const std::string& message);
  ReadStatus decodeBody(GameRecord& game, size_t fenBytes, size_t plyCount);

  FileHandle file_;
  uint64_t offset_ = 0;
  ReadStatus ended_ = ReadStatus::GAME;  // GAME while records may follow
  std::string error_;
  std::vector<uint8_t> body_;
};
