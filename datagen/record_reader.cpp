/*
 * Reads game records one by one from a buffered stdio stream. next reads the fixed header and
 * checks the magic and the version; decodeBody then reads the FEN, plies and trailer in one read.
 * The first status other than GAME is kept in ended_ and returned by every later call, so a caller
 * loops until next stops returning GAME. offset_ advances only over whole records, so it marks
 * where a torn or corrupt record begins.
 */
#include "datagen/record_reader.h"

#include <algorithm>
#include <cstdio>

namespace {

// Records are read through a large stream buffer: a data file is read once,
// front to back.
constexpr size_t READ_BUFFER_BYTES = 1 << 20;

// Little-endian: bytes 0x34, 0x12 give 0x1234.
uint32_t wordAt(const uint8_t* bytes) { return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8; }

bool validResult(uint8_t value) { return value < GAME_RESULT_COUNT; }
bool validReason(uint8_t value) { return value >= FIRST_END_REASON && value <= LAST_END_REASON; }

}  // namespace

GameRecordReader::GameRecordReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {
  if (!file_) {
    error_ = "cannot be opened";
    // A file that cannot be opened reads as corrupt at once, so next returns before touching the
    // null stream.
    ended_ = ReadStatus::CORRUPT;
    return;
  }
  std::setvbuf(file_.get(), nullptr, _IOFBF, READ_BUFFER_BYTES);
}

ReadStatus GameRecordReader::fail(ReadStatus status, const std::string& message) {
  ended_ = status;
  error_ = message + " at byte " + std::to_string(offset_);
  return status;
}

ReadStatus GameRecordReader::next(GameRecord& game) {
  if (ended_ != ReadStatus::GAME) return ended_;
  uint8_t header[RECORD_HEADER_BYTES];
  size_t got = std::fread(header, 1, sizeof header, file_.get());
  // Zero bytes at a record boundary is the normal end of the file; a partial header is a torn
  // write.
  if (got == 0) {
    ended_ = ReadStatus::END;
    return ended_;
  }
  if (got < sizeof header) return fail(ReadStatus::TORN, "file ends inside a record header");
  if (!std::equal(std::begin(RECORD_MAGIC), std::end(RECORD_MAGIC), header))
    return fail(ReadStatus::CORRUPT, "no record magic");
  if (header[2] != RECORD_VERSION)
    return fail(ReadStatus::CORRUPT, "record version " + std::to_string(header[2]) + " is not supported");
  return decodeBody(game, header[3], wordAt(header + 4));
}

ReadStatus GameRecordReader::decodeBody(GameRecord& game, size_t fenBytes, size_t plyCount) {
  // Example: a 56-byte FEN and 80 plies need 56 + 320 + 2 = 378 body bytes.
  size_t bodyBytes = fenBytes + plyCount * RECORD_PLY_BYTES + RECORD_TRAILER_BYTES;
  body_.resize(bodyBytes);
  if (std::fread(body_.data(), 1, bodyBytes, file_.get()) < bodyBytes)
    return fail(ReadStatus::TORN, "file ends inside a record");
  const uint8_t* trailer = body_.data() + bodyBytes - RECORD_TRAILER_BYTES;
  // Only the trailer is checked; move and score words are taken as stored.
  if (!validResult(trailer[0]) || !validReason(trailer[1]))
    return fail(ReadStatus::CORRUPT, "record ends in no valid result");
  game.startFen.assign(reinterpret_cast<const char*>(body_.data()), fenBytes);
  game.plies.resize(plyCount);
  const uint8_t* ply = body_.data() + fenBytes;
  for (RecordedPly& p : game.plies) {
    p.move = Move(wordAt(ply));
    // The score's bits are read back as a signed value, so 0xFFFB gives -5.
    p.score = int16_t(uint16_t(wordAt(ply + 2)));
    ply += RECORD_PLY_BYTES;
  }
  game.result = GameResult(trailer[0]);
  game.reason = EndReason(trailer[1]);
  // The offset moves only once a record is accepted, so the byte number in an error points at the
  // start of the bad record.
  offset_ += RECORD_HEADER_BYTES + bodyBytes;
  return ReadStatus::GAME;
}
