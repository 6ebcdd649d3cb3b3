#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/types.h"

// One self-play game as it is stored: where it started, every move played
// with the search score it was chosen with, and how it ended.
//
// Byte layout of a record, integers little-endian (datagen/README.md has the
// same with examples):
//   0      magic "OG" (0x4F 0x47)
//   2      version uint8 (RECORD_VERSION)
//   3      FEN length n uint8; 0 means the standard start position
//   4      ply count m uint16
//   6      n bytes of FEN text (ASCII, no terminator)
//   6+n    m plies of 4 bytes: move uint16 (the engine's move word), then
//          score int16 in centipawns from the side to move's view before the
//          move, NO_SCORE for a ply that was not searched (random openings)
//   6+n+4m result uint8 (GameResult), then end reason uint8 (EndReason)
// A record is RECORD_FIXED_BYTES + n + 4m bytes; records follow each other
// with nothing between them, so files concatenate. The fifty-move rule keeps
// every game far below MAX_RECORD_PLIES (under 12 000 plies).

constexpr uint8_t RECORD_MAGIC[2] = {'O', 'G'};
constexpr uint8_t RECORD_VERSION = 1;
constexpr size_t RECORD_HEADER_BYTES = 6;
constexpr size_t RECORD_TRAILER_BYTES = 2;
constexpr size_t RECORD_FIXED_BYTES = RECORD_HEADER_BYTES + RECORD_TRAILER_BYTES;
constexpr size_t RECORD_PLY_BYTES = 4;
constexpr size_t MAX_RECORD_FEN_BYTES = 255;
constexpr size_t MAX_RECORD_PLIES = 65535;
// The score of a ply chosen without a search; no search score equals it.
constexpr int16_t NO_SCORE = -32768;

// The game's result from White's view.
enum class GameResult : uint8_t { BLACK_WINS = 0, DRAW = 1, WHITE_WINS = 2 };
constexpr int GAME_RESULT_COUNT = 3;

enum class EndReason : uint8_t {
  MATE = 1,
  STALEMATE = 2,
  REPETITION = 3,  // the same position for the third time
  FIFTY_MOVES = 4,
  INSUFFICIENT_MATERIAL = 5,
  ADJUDICATED_WIN = 6,   // the score stayed decisive for one side
  ADJUDICATED_DRAW = 7,  // the score stayed near zero late in the game
};
constexpr int FIRST_END_REASON = 1;
constexpr int LAST_END_REASON = 7;

// Short English name of a result ("1-0", "1/2-1/2", "0-1") and of a reason.
const char* resultText(GameResult result);
const char* endReasonText(EndReason reason);

struct RecordedPly {
  Move move;
  int16_t score;  // side to move's view, NO_SCORE when not searched

  bool operator==(const RecordedPly&) const = default;
};

struct GameRecord {
  std::string startFen;  // empty for the standard start position
  std::vector<RecordedPly> plies;
  GameResult result = GameResult::DRAW;
  EndReason reason = EndReason::ADJUDICATED_DRAW;

  bool operator==(const GameRecord&) const = default;

  // Plies that carry a search score: the positions the game contributes.
  size_t scoredPlies() const;
};

// Appends the record's bytes to `bytes`. The caller keeps the FEN within
// MAX_RECORD_FEN_BYTES and the plies within MAX_RECORD_PLIES.
void encodeGameRecord(const GameRecord& game, std::vector<uint8_t>& bytes);
