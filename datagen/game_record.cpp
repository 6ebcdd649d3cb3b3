/*
 * Serialises a GameRecord into the little-endian byte layout described in game_record.h, and gives
 * text names for results and end reasons. encodeGameRecord writes the header, the FEN, the plies
 * and the trailer in order. It appends to the caller's buffer, so several records can be built
 * into one buffer.
 */
#include "datagen/game_record.h"

#include <algorithm>

namespace {

// A value above 255 is cut to its low byte.
void putByte(std::vector<uint8_t>& bytes, uint32_t value) { bytes.push_back(uint8_t(value)); }

// Low byte first: 0x1234 is written as 0x34, then 0x12.
void putWord(std::vector<uint8_t>& bytes, uint32_t value) {
  putByte(bytes, value & 0xFF);
  putByte(bytes, (value >> 8) & 0xFF);
}

}  // namespace

const char* resultText(GameResult result) {
  switch (result) {
    case GameResult::BLACK_WINS: return "0-1";
    case GameResult::DRAW: return "1/2-1/2";
    case GameResult::WHITE_WINS: return "1-0";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

const char* endReasonText(EndReason reason) {
  switch (reason) {
    case EndReason::MATE: return "mate";
    case EndReason::STALEMATE: return "stalemate";
    case EndReason::REPETITION: return "repetition";
    case EndReason::FIFTY_MOVES: return "fifty moves";
    case EndReason::INSUFFICIENT_MATERIAL: return "insufficient material";
    case EndReason::ADJUDICATED_WIN: return "adjudicated win";
    case EndReason::ADJUDICATED_DRAW: return "adjudicated draw";
  }
  return "?";
}

size_t GameRecord::scoredPlies() const {
  // Plies carrying NO_SCORE were not searched and do not count as positions.
  return size_t(std::count_if(plies.begin(), plies.end(), [](const RecordedPly& p) { return p.score != NO_SCORE; }));
}

void encodeGameRecord(const GameRecord& game, std::vector<uint8_t>& bytes) {
  bytes.insert(bytes.end(), std::begin(RECORD_MAGIC), std::end(RECORD_MAGIC));
  putByte(bytes, RECORD_VERSION);
  // The length is cut to its low byte, so the header matches the text only while the FEN stays
  // within MAX_RECORD_FEN_BYTES.
  putByte(bytes, uint32_t(game.startFen.size()));
  putWord(bytes, uint32_t(game.plies.size()));
  bytes.insert(bytes.end(), game.startFen.begin(), game.startFen.end());
  for (const RecordedPly& ply : game.plies) {
    putWord(bytes, uint32_t(ply.move));
    // The signed score is stored as its two's-complement bits: -5 becomes 0xFFFB, and NO_SCORE
    // becomes 0x8000.
    putWord(bytes, uint16_t(ply.score));
  }
  putByte(bytes, uint32_t(game.result));
  putByte(bytes, uint32_t(game.reason));
}
