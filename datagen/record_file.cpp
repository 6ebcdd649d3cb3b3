/*
 * Holds an append-only descriptor to the output and running counts of its games and scored
 * positions. open first scans any existing file with the record reader, counting whole records and
 * truncating a torn tail. Only then does it open the file for appending, so new records follow the
 * last whole one. append encodes into a reused buffer and writes it whole.
 */
#include "datagen/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/file_io.h"
#include "datagen/record_reader.h"

namespace {

constexpr mode_t NEW_FILE_MODE = 0644;

}  // namespace

RecordFile::~RecordFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string RecordFile::scanExisting(const std::string& path) {
  std::error_code error;
  // A file that does not exist, or whose existence cannot be checked, is treated as new, and the
  // later open creates it.
  if (!std::filesystem::exists(path, error)) return "";
  GameRecordReader reader(path);
  if (!reader.isOpen()) return path + ": " + reader.error();
  GameRecord game;
  ReadStatus status;
  while ((status = reader.next(game)) == ReadStatus::GAME) {
    games_++;
    positions_ += game.scoredPlies();
  }
  // A corrupt record refuses the file, since appending behind bytes a reader cannot get past would
  // leave the new games unreadable.
  if (status == ReadStatus::CORRUPT) return path + ": " + reader.error() + "; not appending to it";
  if (status == ReadStatus::TORN) {
    // Example: a 1000-byte file whose reader stopped at offset 968 loses 32 torn bytes.
    cutBytes_ = std::filesystem::file_size(path, error) - reader.offset();
    std::filesystem::resize_file(path, reader.offset(), error);
    if (error) return path + ": cannot cut off the torn last record: " + error.message();
  }
  return "";
}

std::string RecordFile::open(const std::string& path) {
  std::string problem = scanExisting(path);
  if (!problem.empty()) return problem;
  descriptor_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, NEW_FILE_MODE);
  if (descriptor_ < 0) return path + ": " + std::strerror(errno);
  return "";
}

bool RecordFile::append(const GameRecord& game) {
  // The buffer is reused across games, so clearing it keeps each write to this record alone.
  bytes_.clear();
  encodeGameRecord(game, bytes_);
  // The counts change only after a successful write, so games() stays the index of the next game's
  // seed.
  if (!appendWhole(descriptor_, bytes_.data(), bytes_.size())) return false;
  games_++;
  positions_ += game.scoredPlies();
  return true;
}
