/*
 * Tests the binary game-record format end to end. It checks the byte layout from encodeGameRecord
 * and appending through RecordFile. It also checks reading back through GameRecordReader, whose
 * next reports GAME, END, TORN or CORRUPT, and the summary readTrainingData gives. bytesOf
 * concatenates encodings and gives the exact expected file content. readAll reads until next stops
 * returning GAME and hands back that final status. fileText loads the whole file for comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datagen/game_record.h"
#include "datagen/record_file.h"
#include "datagen/record_reader.h"
#include "datagen/training_data.h"
#include "support/move_strings.h"
#include "support/temp_files.h"

namespace {

// Scores are narrowed to int16_t, the width a ply stores.
GameRecord gameOf(const std::string& fen, const std::vector<std::pair<const char*, int>>& plies, GameResult result,
                  EndReason reason) {
  GameRecord game;
  game.startFen = fen;
  for (auto [move, score] : plies) game.plies.push_back({moveOf(move), int16_t(score)});
  game.result = result;
  game.reason = reason;
  return game;
}

// Games that use every field: both kinds of start, unscored and extreme
// scores, every result, no plies at all.
std::vector<GameRecord> sampleGames() {
  // The extreme scores and the no-ply game exercise boundaries of the encoding.
  return {
      gameOf("", {{"e2e4", NO_SCORE}, {"e7e5", NO_SCORE}, {"g1f3", 35}, {"b8c6", -29990}, {"f1b5", 29999}},
             GameResult::WHITE_WINS, EndReason::ADJUDICATED_WIN),
      gameOf("4k3/P7/8/8/8/8/8/4K3 w - - 0 60", {{"a7a8q", 1500}, {"e8d7", -1}}, GameResult::DRAW,
             EndReason::FIFTY_MOVES),
      gameOf("", {}, GameResult::BLACK_WINS, EndReason::MATE),
      gameOf("", {{"d2d4", 0}, {"d7d5", -20}}, GameResult::DRAW, EndReason::ADJUDICATED_DRAW),
  };
}

std::string bytesOf(const std::vector<GameRecord>& games) {
  std::vector<uint8_t> bytes;
  for (const GameRecord& game : games) encodeGameRecord(game, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// end receives whichever status stopped the loop.
std::vector<GameRecord> readAll(const std::string& path, ReadStatus& end) {
  GameRecordReader reader(path);
  std::vector<GameRecord> games;
  GameRecord game;
  while ((end = reader.next(game)) == ReadStatus::GAME) games.push_back(game);
  return games;
}

std::string fileText(const std::string& path) {
  std::string text(std::filesystem::file_size(path), '\0');
  FileHandle file(std::fopen(path.c_str(), "rb"));
  EXPECT_EQ(std::fread(text.data(), 1, text.size(), file.get()), text.size());
  return text;
}

}  // namespace

TEST(DatagenRecord, BytesAreAsDocumented) {
  std::vector<uint8_t> bytes;
  encodeGameRecord(gameOf("", {{"e2e4", NO_SCORE}, {"e7e5", -17}}, GameResult::WHITE_WINS, EndReason::MATE), bytes);
  // e2e4 = 33 | 35 << 6 | 12 << 12, e7e5 = 38 | 36 << 6 | 12 << 12.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'O', 'G', 1, 0, 2, 0, 0xE1, 0xC8, 0x00, 0x80, 0x26, 0xC9, 0xEF, 0xFF, 2, 1}));

  bytes.clear();
  const std::string fen = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
  encodeGameRecord(gameOf(fen, {{"h1h8", 900}}, GameResult::DRAW, EndReason::STALEMATE), bytes);
  // A record is a fixed part, plus the FEN's length, plus one ply's bytes for each ply; this game
  // has one ply.
  ASSERT_EQ(bytes.size(), RECORD_FIXED_BYTES + fen.size() + RECORD_PLY_BYTES);
  // Byte 3 holds the FEN length, and the FEN text starts at byte 6.
  EXPECT_EQ(bytes[3], fen.size());
  EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 6 + long(fen.size())), fen);
  // The last two bytes are the result and then the end reason.
  EXPECT_EQ(bytes[bytes.size() - 2], 1);
  EXPECT_EQ(bytes[bytes.size() - 1], 2);
}

TEST(DatagenRecord, WrittenGamesReadBackTheSame) {
  TempDirectory directory;
  const std::string path = directory.path() + "/games.bin";
  const std::vector<GameRecord> games = sampleGames();
  {
    RecordFile file;
    ASSERT_EQ(file.open(path), "");
    for (const GameRecord& game : games) ASSERT_TRUE(file.append(game));
    EXPECT_EQ(file.games(), games.size());
    // Only scored plies count as positions: the first game has 3 of its 5 plies scored.
    EXPECT_EQ(file.positions(), 3u + 2u + 0u + 2u);
  }
  ReadStatus end;
  EXPECT_EQ(readAll(path, end), games);
  EXPECT_EQ(end, ReadStatus::END);
  EXPECT_EQ(fileText(path), bytesOf(games));
}

// A write cut short anywhere inside the last record: the whole records before
// it are read, the rest is reported torn and dropped, not taken for an error.
TEST(DatagenRecord, TornLastRecordIsDropped) {
  const std::vector<GameRecord> games = sampleGames();
  const std::string whole = bytesOf({games[0], games[1]});
  const std::string last = bytesOf({games[3]});
  // Every cut from 1 to one byte short of whole is tried. A cut of 0 would leave no torn record at
  // all.
  for (size_t cut = 1; cut < last.size(); cut++) {
    SCOPED_TRACE("bytes of the last record written: " + std::to_string(cut));
    TempDirectory directory;
    const std::string path = directory.write("games.bin", whole + last.substr(0, cut));
    ReadStatus end;
    EXPECT_EQ(readAll(path, end), (std::vector<GameRecord>{games[0], games[1]}));
    EXPECT_EQ(end, ReadStatus::TORN);

    DataSummary summary = readTrainingData(path, PositionFilter{}, [](const TrainingPosition&) {});
    EXPECT_EQ(summary.games, 2u);
    EXPECT_TRUE(summary.torn);
    EXPECT_EQ(summary.error, "");
    // recordBytes counts only the whole records, not the torn tail.
    EXPECT_EQ(summary.recordBytes, whole.size());
  }
}

TEST(DatagenRecord, BytesThatAreNoRecordAreCorrupt) {
  // The first record is the no-ply game, so the damaged second record begins right after it.
  const std::string first = bytesOf({sampleGames()[3]});
  const std::string second = bytesOf({sampleGames()[0]});
  struct Case {
    const char* what;
    size_t offset;  // within the second record
    uint8_t value;
  };
  // Covers a wrong magic byte, an unknown version, a result out of range, and end reasons below
  // and above the valid range.
  const Case cases[] = {
      {"magic", 0, 'X'},
      {"version", 2, 2},
      {"result", second.size() - 2, 3},
      {"reason 0", second.size() - 1, 0},
      {"reason past the last", second.size() - 1, LAST_END_REASON + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = second;
    damaged[c.offset] = char(c.value);
    TempDirectory directory;
    const std::string path = directory.write("games.bin", first + damaged);
    GameRecordReader reader(path);
    GameRecord game;
    EXPECT_EQ(reader.next(game), ReadStatus::GAME);
    // The reader stays on the bad record: a repeated call gives CORRUPT again, and the offset
    // stays at its start.
    EXPECT_EQ(reader.next(game), ReadStatus::CORRUPT);
    EXPECT_EQ(reader.next(game), ReadStatus::CORRUPT);
    EXPECT_EQ(reader.offset(), first.size());
    // Unlike a torn tail, corruption is reported as an error.
    EXPECT_NE(readTrainingData(path, PositionFilter{}, [](const TrainingPosition&) {}).error, "");
  }
  TempDirectory directory;
  const std::string missing = directory.path() + "/missing.bin";
  EXPECT_EQ(readTrainingData(missing, PositionFilter{}, [](const TrainingPosition&) {}).error,
            missing + ": cannot be opened");
}

// Resuming a file whose last write was cut short: the torn part is cut off
// and the next game follows the whole ones.
TEST(DatagenRecord, OpeningCutsATornTailAndAppendsAfterTheWholeRecords) {
  const std::vector<GameRecord> games = sampleGames();
  const std::string whole = bytesOf({games[0], games[1]});
  // Only the first 5 bytes of the no-ply game are present.
  const std::string torn = bytesOf({games[2]}).substr(0, 5);
  TempDirectory directory;
  const std::string path = directory.write("games.bin", whole + torn);
  {
    RecordFile file;
    ASSERT_EQ(file.open(path), "");
    EXPECT_EQ(file.games(), 2u);
    // The 5 positions are the scored plies of the two whole games, 3 and 2.
    EXPECT_EQ(file.positions(), 5u);
    EXPECT_EQ(file.cutBytes(), torn.size());
    // Opening truncates the file back to its whole records.
    EXPECT_EQ(std::filesystem::file_size(path), whole.size());
    ASSERT_TRUE(file.append(games[3]));
  }
  EXPECT_EQ(fileText(path), bytesOf({games[0], games[1], games[3]}));
}

TEST(DatagenRecord, ACorruptFileIsNotAppendedTo) {
  std::string bytes = bytesOf(sampleGames());
  bytes[0] = 'X';
  TempDirectory directory;
  const std::string path = directory.write("games.bin", bytes);
  RecordFile file;
  // A corrupt file is refused and left untouched byte for byte.
  EXPECT_NE(file.open(path), "");
  EXPECT_EQ(fileText(path), bytes);
}
