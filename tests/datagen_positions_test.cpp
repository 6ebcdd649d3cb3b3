/*
 * Tests expandGame, which replays a GameRecord from its start FEN, passes each position that
 * survives a PositionFilter to a callback, and tallies each decision in FilterCounts. The helper
 * expand gathers every visited position as FEN, move, score, result and ply so the tests can
 * compare them. onePly builds a one-move game. FILTER_CASES drives two tests, and each case names
 * the counter that should rise through a pointer to member. Further tests check ply counting,
 * result orientation and records that fail to replay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "datagen/training_positions.h"
#include "support/move_strings.h"

namespace {

struct Visited {
  std::string fen;
  Move move;
  int32_t score;
  float result;
  int32_t ply;
};

// The replay status is checked here with EXPECT, so each caller passes the status it expects.
// Positions visited before a replay failure are still returned, which is how the illegal-move test
// counts 2.
std::vector<Visited> expand(const GameRecord& game, const PositionFilter& filter, FilterCounts& counts,
                            ReplayStatus expected = ReplayStatus::OK) {
  std::vector<Visited> visited;
  ReplayStatus status = expandGame(
      game, filter,
      [&](const TrainingPosition& p) {
        // The board is turned into text while the callback runs, because the test keeps only the
        // FEN.
        visited.push_back({p.board->toFen(), p.move, p.score, p.result, p.ply});
      },
      counts);
  EXPECT_EQ(status, expected);
  return visited;
}

// The score is narrowed to int16_t as the record stores it. The result defaults to a white win,
// and every filter case has white to move, so a kept position expects 1.0.
GameRecord onePly(const char* fen, const char* move, int score, GameResult result = GameResult::WHITE_WINS) {
  GameRecord game;
  game.startFen = fen;
  game.plies.push_back({moveOf(move), int16_t(score)});
  game.result = result;
  return game;
}

// Round-trips the FEN through a Board so that comparisons do not depend on how the test wrote the
// text.
std::string fenOf(const char* fen) {
  Board board;
  EXPECT_TRUE(board.setFen(fen));
  return board.toFen();
}

struct FilterCase {
  const char* what;
  const char* fen;
  const char* move;
  int score;
  // Read back as counts.*c.droppedBy, so one loop can check a different counter for each case.
  uint64_t FilterCounts::*droppedBy;  // null when the position is kept
};

// The mate cases bracket MATE_THRESHOLD: the threshold itself is kept, and one past it is dropped
// for either sign. Three men are dropped while four are kept. A quiet under-promotion still counts
// as tactical.
const FilterCase FILTER_CASES[] = {
    {"quiet move", START_FEN, "g1f3", 30, nullptr},
    {"in check, quiet evasion", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", "e1e2", -40, &FilterCounts::inCheck},
    {"capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 80, &FilterCounts::tactical},
    {"en-passant capture", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 80, &FilterCounts::tactical},
    {"quiet under-promotion", "4k3/P7/8/8/8/8/8/4K2R w - - 0 1", "a7a8n", 600, &FilterCounts::tactical},
    {"mate score", START_FEN, "g1f3", MATE_THRESHOLD + 1, &FilterCounts::mate},
    {"mated score", START_FEN, "g1f3", -(MATE_THRESHOLD + 1), &FilterCounts::mate},
    {"largest score that is no mate", START_FEN, "g1f3", MATE_THRESHOLD, nullptr},
    {"three men", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e3", 300, &FilterCounts::fewMen},
    {"four men", "4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", "e2e3", 10, nullptr},
};

}  // namespace

// Each test of the filter drops what it should, counted under its own name,
// and a kept position arrives as it was recorded.
TEST(DatagenPositions, FiltersDropWhatTheyShould) {
  PositionFilter filter;
  // With minPly at 0, the early-ply rule cannot drop these one-ply games, whose only position is
  // ply 0.
  filter.minPly = 0;
  for (const FilterCase& c : FILTER_CASES) {
    SCOPED_TRACE(c.what);
    FilterCounts counts;
    std::vector<Visited> visited = expand(onePly(c.fen, c.move, c.score), filter, counts);
    // scored counts every scored ply, whether it is kept or dropped.
    EXPECT_EQ(counts.scored, 1u);
    if (c.droppedBy == nullptr) {
      EXPECT_EQ(counts.kept, 1u);
      ASSERT_EQ(visited.size(), 1u);
      EXPECT_EQ(visited[0].fen, fenOf(c.fen));
      EXPECT_EQ(visited[0].move, moveOf(c.move));
      EXPECT_EQ(visited[0].score, c.score);
      EXPECT_EQ(visited[0].result, 1.0f);
    } else {
      EXPECT_EQ(counts.kept, 0u);
      EXPECT_EQ(counts.*c.droppedBy, 1u);
      EXPECT_TRUE(visited.empty());
    }
  }
}

TEST(DatagenPositions, DisabledTestsKeepEveryPosition) {
  // Zero or false in each listed field turns every test off, so each case yields exactly one
  // position, including the mate and few-men cases.
  PositionFilter filter{0, false, false, false, 0};
  for (const FilterCase& c : FILTER_CASES) {
    SCOPED_TRACE(c.what);
    FilterCounts counts;
    EXPECT_EQ(expand(onePly(c.fen, c.move, c.score), filter, counts).size(), 1u);
  }
}

// Knights going out and back: unscored opening plies are never positions,
// scored ones before ply 16 are counted and dropped, and each position gets
// the result from its own side to move's view.
TEST(DatagenPositions, PliesCountFromTheStartAndResultsFollowTheSideToMove) {
  // Four plies bring both knights home, so after ply 16 the start position returns with a halfmove
  // clock of 16 and a fullmove number of 9, after 8 black moves.
  const char* const shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (GameResult result : {GameResult::BLACK_WINS, GameResult::DRAW, GameResult::WHITE_WINS}) {
    GameRecord game;
    game.result = result;
    for (int ply = 0; ply < 20; ply++)
      game.plies.push_back({moveOf(shuffle[ply % 4]), ply < 8 ? NO_SCORE : int16_t(ply)});
    FilterCounts counts;
    std::vector<Visited> visited = expand(game, PositionFilter{}, counts);
    EXPECT_EQ(counts.scored, 12u);
    EXPECT_EQ(counts.early, 8u);
    EXPECT_EQ(counts.kept, 4u);
    ASSERT_EQ(visited.size(), 4u);
    for (int i = 0; i < 4; i++) {
      EXPECT_EQ(visited[i].ply, 16 + i);
      EXPECT_EQ(visited[i].score, 16 + i);
      // Ply 16 is even, so white moves first and the sides alternate from there.
      int side = i % 2 == 0 ? WHITE : BLACK;
      EXPECT_EQ(visited[i].result, resultForSide(result, side));
    }
    EXPECT_EQ(visited[0].fen, fenOf("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 16 9"));
  }
  EXPECT_EQ(resultForSide(GameResult::WHITE_WINS, WHITE), 1.0f);
  EXPECT_EQ(resultForSide(GameResult::WHITE_WINS, BLACK), 0.0f);
  EXPECT_EQ(resultForSide(GameResult::BLACK_WINS, BLACK), 1.0f);
  EXPECT_EQ(resultForSide(GameResult::DRAW, BLACK), 0.5f);
}

TEST(DatagenPositions, ARecordThatDoesNotReplayIsRefused) {
  PositionFilter everything{0, false, false, false, 0};
  GameRecord game;
  // The third move, e4e5, pushes onto the black pawn on e5, so the replay fails after two
  // positions have been visited.
  game.plies = {{moveOf("e2e4"), 10}, {moveOf("e7e5"), 10}, {moveOf("e4e5"), 10}, {moveOf("g1f3"), 10}};
  FilterCounts counts;
  EXPECT_EQ(expand(game, everything, counts, ReplayStatus::ILLEGAL_MOVE).size(), 2u);

  // An unreadable start FEN fails before any position, so nothing is visited.
  game.startFen = "not a position";
  EXPECT_TRUE(expand(game, everything, counts, ReplayStatus::BAD_FEN).empty());
}
