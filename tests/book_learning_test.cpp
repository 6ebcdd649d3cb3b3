#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/make_move.h"
#include "book/learning.h"
#include "config/params.h"
#include "support/book_file_builder.h"
#include "support/book_fixture.h"
#include "support/move_strings.h"
#include "support/text_lines.h"

namespace {

constexpr const char* GAME = "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5";
constexpr uint64_t LEARN_FILE_SIZE = BOOK_HEADER_SIZE + BOOK_SLOT_SIZE * FIRST_LEARN_BOOK_SLOTS;

using Points = std::pair<uint32_t, int32_t>;

// A game record on the engine's history, the engine playing one colour, and
// the positions after each ply computed on a separate board.
class LearningTest : public BookTest {
 protected:
  void SetUp() override { restart(); }

  // A fresh engine and record with the learning limits out of the way.
  void restart() {
    BookTest::SetUp();
    params::learn_maxply = 24;
    params::learn_oubext = 20;
    keys.clear();
  }

  // Records the moves from the root position; the engine's own moves are
  // those of `engineColour`.
  void play(const std::string& moves, int engineColour) {
    Board replay = root();
    for (const std::string& text : words(moves)) {
      Move move = moveOf(text);
      bool byEngine = root().sideToMove() == engineColour;
      engine->history->recordMove(move, byEngine);
      makeMove(replay, replay.squares[moveFrom(move)], move);
      keys.push_back(replay.hash);
    }
  }

  std::optional<Points> learned(uint64_t key) {
    const BookEntry* entry = books().learn.find(key);
    if (!entry) return std::nullopt;
    return Points{entry->whitePoints, entry->blackPoints};
  }

  // The plies whose positions the learn book holds.
  std::vector<int> learnedPlies() {
    std::vector<int> plies;
    for (size_t m = 0; m < keys.size(); m++)
      if (learned(keys[m])) plies.push_back(int(m));
    return plies;
  }

  void loadMainBook(const std::vector<uint64_t>& positions) {
    BookFileBuilder builder(64);
    for (uint64_t key : positions) builder.add(key, 0, 0);
    books().main.load(directory.write("main.book", builder.bytes()));
  }

  GameHistory& record() { return *engine->history; }

  std::vector<uint64_t> keys;  // position after ply m
};

TEST_F(LearningTest, RecordsTheEnginesPositionsUpToTheMaximumPly) {
  params::learn_maxply = 3;
  play(GAME, BLACK);
  ASSERT_TRUE(learnPositions(books(), record(), LEARN_WHITE_WON));
  EXPECT_EQ(learnedPlies(), (std::vector<int>{1, 3}));
  EXPECT_EQ(learned(keys[1]), Points(1, 0));
  EXPECT_EQ(books().learn.slotCount, FIRST_LEARN_BOOK_SLOTS);
  EXPECT_EQ(books().learn.used, 2u);
}

TEST_F(LearningTest, EachResultAddsItsPoints) {
  struct Case {
    int32_t code;
    Points once;
  };
  for (Case c : {Case{LEARN_DRAW, {1, 1}}, Case{LEARN_WHITE_WON, {1, 0}}, Case{LEARN_BLACK_WON, {0, 1}}}) {
    restart();
    play("d2d4 d7d5", WHITE);
    learnPositions(books(), record(), c.code);
    EXPECT_EQ(learned(keys[0]), c.once) << c.code;
    learnPositions(books(), record(), c.code);
    EXPECT_EQ(learned(keys[0]), Points(2 * c.once.first, 2 * c.once.second)) << c.code;
    EXPECT_EQ(learned(keys[1]), std::nullopt) << "the opponent's position";
  }
}

TEST_F(LearningTest, StopsAfterMoreUnknownPositionsInARowThanAllowed) {
  params::learn_oubext = 2;
  play(GAME, WHITE);
  loadMainBook({keys[4]});  // known, but after the third unknown position in a row
  learnPositions(books(), record(), LEARN_DRAW);
  EXPECT_EQ(learnedPlies(), (std::vector<int>{0}));
}

TEST_F(LearningTest, APositionKnownToEitherBookStartsTheCountAgain) {
  for (bool inMainBook : {true, false}) {
    restart();
    params::learn_oubext = 2;
    play(GAME, WHITE);
    if (inMainBook) {
      loadMainBook({keys[1]});
    } else {
      BookFileBuilder builder(64);
      books().learn.load(directory.write("learn.book", builder.add(keys[1], 3, 4).bytes()));
    }
    learnPositions(books(), record(), LEARN_WHITE_WON);
    // Ply 1 is the opponent's: known, so the count restarts, but never recorded.
    EXPECT_EQ(learned(keys[0]), Points(1, 0)) << inMainBook;
    EXPECT_EQ(learned(keys[1]), inMainBook ? std::nullopt : std::optional<Points>(Points(3, 4)));
    EXPECT_EQ(learned(keys[2]), Points(1, 0)) << inMainBook;
    EXPECT_EQ(learned(keys[4]), std::nullopt) << inMainBook;
  }
}

// After a new position is set up on the board without clearing the record,
// the moves after it are learned from their own positions.
TEST_F(LearningTest, LearnsTheRecordedPositionsOfAGameFromASetUpPosition) {
  play("e2e4 e7e5", WHITE);
  ASSERT_TRUE(root().setFen("4k3/8/8/8/8/8/3P4/4K3 w - - 0 1"));
  play("d2d4 e8d7 e1d2", WHITE);
  learnPositions(books(), record(), LEARN_WHITE_WON);
  EXPECT_EQ(learnedPlies(), (std::vector<int>{0, 2, 4}));
}

TEST_F(LearningTest, TheTableDoublesBeforeAPositionWouldPassTheFillLimit) {
  struct Case {
    uint32_t used;
    uint32_t slotsAfter;
  };
  // 16384 < used * 110 / 100 from 14896 on.
  for (Case c : {Case{14895, FIRST_LEARN_BOOK_SLOTS}, Case{14896, 2 * FIRST_LEARN_BOOK_SLOTS}}) {
    restart();
    Book& learn = books().learn;
    learn.entries.reset(new BookEntry[FIRST_LEARN_BOOK_SLOTS]());
    learn.slotCount = FIRST_LEARN_BOOK_SLOTS;
    for (uint64_t key = 1; key <= c.used; key++) learn.entries[learn.probe(key)] = {key, 1, 2};
    learn.used = c.used;
    play("g1f3", WHITE);
    learnPositions(books(), record(), LEARN_BLACK_WON);
    EXPECT_EQ(learn.slotCount, c.slotsAfter) << c.used;
    EXPECT_EQ(learn.used, c.used + 1) << c.used;
    EXPECT_EQ(learned(keys[0]), Points(0, 1)) << c.used;
    bool allFound = true;
    for (uint64_t key = 1; key <= c.used; key++) allFound = allFound && learned(key) == Points(1, 2);
    EXPECT_TRUE(allFound) << c.used;
  }
}

// Found by fuzzing: a damaged learn book holding one key in several slots
// counted every copy as a used slot when the table doubled, though the
// copies share one slot there (the last copy's points stay).
TEST_F(LearningTest, DoublingADamagedTableCountsARepeatedKeyOnce) {
  constexpr uint64_t REPEATED_KEY = 0xFFFFFFFFFFFFFFFF;
  constexpr uint32_t SLOTS = 10;  // full, so the first position learned doubles it
  Book& learn = books().learn;
  learn.entries.reset(new BookEntry[SLOTS]());
  learn.slotCount = SLOTS;
  for (uint32_t i = 0; i < SLOTS; i++) learn.entries[i] = {REPEATED_KEY, i, 2};
  learn.used = SLOTS;
  play("g1f3", WHITE);
  learnPositions(books(), record(), LEARN_BLACK_WON);
  EXPECT_EQ(learn.slotCount, 2 * SLOTS);
  EXPECT_EQ(learn.used, 2u);
  EXPECT_EQ(learned(REPEATED_KEY), Points(SLOTS - 1, 2));
  EXPECT_EQ(learned(keys[0]), Points(0, 1));
}

// learnFromGame writes into the working directory.
class LearnFromGameTest : public LearningTest {
 protected:
  void SetUp() override {
    LearningTest::SetUp();
    previous = std::filesystem::current_path();
    std::filesystem::current_path(directory.path());
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    LearningTest::TearDown();
  }

  std::filesystem::path previous;
};

TEST_F(LearnFromGameTest, WritesTheLearnBookAndMarksTheGameAsLearned) {
  play("e2e4 c7c5", BLACK);
  learnFromGame(books(), record(), LEARN_BLACK_WON);
  EXPECT_TRUE(record().truncated);
  EXPECT_EQ(std::filesystem::file_size(LEARN_BOOK_FILE), LEARN_FILE_SIZE);
  Book reread;
  reread.load(LEARN_BOOK_FILE);
  ASSERT_EQ(reread.used, 1u);
  uint32_t slot = uint32_t(keys[1]) % FIRST_LEARN_BOOK_SLOTS;  // the first slot of its probe sequence
  EXPECT_EQ(reread.entries[slot].key, keys[1]);
  EXPECT_EQ(reread.entries[slot].blackPoints, 1);
}

TEST_F(LearnFromGameTest, AnUnwritableFileKeepsTheStatisticsInMemoryWithOneMessage) {
  std::filesystem::create_directory(LEARN_BOOK_FILE);
  play("e2e4 c7c5", BLACK);
  testing::internal::CaptureStderr();
  learnFromGame(books(), record(), LEARN_DRAW);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kann Datei orvane.book nicht schreiben !\r\n");
  EXPECT_EQ(learned(keys[1]), Points(1, 1));
  EXPECT_TRUE(record().truncated);
  EXPECT_TRUE(std::filesystem::is_directory(LEARN_BOOK_FILE));
}

}  // namespace
