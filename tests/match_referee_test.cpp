#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "board/game_history.h"
#include "board/insufficient_material.h"
#include "board/move_text.h"
#include "match/referee.h"

namespace {

// Plays coordinate moves on the referee; every one must be legal.
void playMoves(Referee& referee, const std::string& moves) {
  std::istringstream words(moves);
  for (std::string text; words >> text;) {
    Move move;
    ASSERT_TRUE(referee.readMove(text, move)) << text;
    referee.play(move);
  }
}

struct VerdictCase {
  const char* fen;
  const char* moves;
  Verdict verdict;
};

const VerdictCase VERDICT_CASES[] = {
    {START_FEN, "f2f3 e7e5 g2g4 d8h4", Verdict::BLACK_MATES},
    {"7k/5Q2/6K1/8/8/8/8/8 w - - 0 1", "f7g7", Verdict::WHITE_MATES},
    {"7k/5Q2/6K1/8/8/8/8/8 w - - 0 1", "f7f6 h8g8 f6e7 g8h8 e7f7", Verdict::STALEMATE},
    // A capture leaves king and knight against king.
    {"8/8/8/3k4/8/8/3rN3/4K3 w - - 0 1", "e1d2", Verdict::INSUFFICIENT_MATERIAL},
    // The fifty-move rule at the hundredth reversible ply, not before.
    {"8/8/8/3k4/8/8/7R/4K3 w - - 98 80", "h2g2", Verdict::ONGOING},
    {"8/8/8/3k4/8/8/7R/4K3 w - - 98 80", "h2g2 d5e4", Verdict::FIFTY_MOVES},
    // Mate on the hundredth ply is a mate.
    {"7k/8/6K1/8/8/8/8/R7 w - - 99 80", "a1a8", Verdict::WHITE_MATES},
    // The position after 1. e4 comes back twice: the third occurrence includes
    // the position right after the pawn move, and the en-passant square of
    // e4 does not count since no black pawn can take.
    {START_FEN, "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8", Verdict::ONGOING},
    {START_FEN, "e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8 f3g1", Verdict::REPETITION},
};

TEST(MatchReferee, VerdictsOfTheRules) {
  for (const VerdictCase& c : VERDICT_CASES) {
    Referee referee;
    ASSERT_TRUE(referee.setUp(c.fen)) << c.fen;
    playMoves(referee, c.moves);
    EXPECT_EQ(referee.verdict(), c.verdict) << c.fen << " / " << c.moves;
  }
}

// The engine's own count starts two plies back and stops before the position
// right after the irreversible move, so it sees only two of the three
// occurrences where the referee counts three.
TEST(MatchReferee, CountsTheRepetitionTheSearchShortcutMisses) {
  const char* moves[] = {"e2e4", "g8f6", "g1f3", "f6g8", "f3g1", "g8f6", "g1f3", "f6g8", "f3g1"};
  Referee referee;
  referee.setUp(START_FEN);
  Board board;
  auto history = std::make_unique<GameHistory>(&board);
  for (const char* text : moves) {
    Move move;
    ASSERT_TRUE(parseCoordinateMove(text, move));
    referee.play(move);
    history->recordMove(move, false);
  }
  EXPECT_EQ(referee.repetitions(), 3);
  EXPECT_EQ(history->repetitionCount(), 2);
}

// An en-passant capture that is possible makes the position after the double
// step a different one.
TEST(MatchReferee, UsableEnPassantSquareMakesAPositionDifferent) {
  Referee referee;
  referee.setUp("4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1");
  playMoves(referee, "e2e4 e8d8 e1d1 d8e8 d1e1 e8d8 e1d1 d8e8 d1e1");
  EXPECT_EQ(referee.repetitions(), 2);
  EXPECT_EQ(referee.verdict(), Verdict::ONGOING);
}

struct MoveTextCase {
  const char* fen;
  const char* text;
  bool legal;
  const char* coordinate;
};

const MoveTextCase MOVE_TEXT_CASES[] = {
    {START_FEN, "e2e4", true, "e2e4"},
    {START_FEN, "Nf3", true, "g1f3"},
    {START_FEN, "e2e5", false, ""},
    {START_FEN, "a1a1", false, ""},
    {START_FEN, "(none)", false, ""},
    {START_FEN, "", false, ""},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8Q", true, "b7b8q"},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b8=N", true, "b7b8n"},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8", false, ""},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", true, "e1c1"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", true, "e1g1"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQ - 0 1", "O-O", false, ""},
};

TEST(MatchReferee, ReadsCoordinateAndSanMovesAndRejectsIllegalOnes) {
  for (const MoveTextCase& c : MOVE_TEXT_CASES) {
    Referee referee;
    ASSERT_TRUE(referee.setUp(c.fen));
    Move move;
    ASSERT_EQ(referee.readMove(c.text, move), c.legal) << c.fen << " / " << c.text;
    if (c.legal) {
      EXPECT_EQ(moveToText(move), c.coordinate) << c.text;
    }
  }
}

struct MaterialCase {
  const char* fen;
  bool insufficient;
};

const MaterialCase MATERIAL_CASES[] = {
    {"8/8/8/3k4/8/8/8/4K3 w - - 0 1", true},
    {"8/8/8/3k4/8/8/8/4KN2 w - - 0 1", true},
    {"8/8/8/3k4/8/8/8/4KB2 b - - 0 1", true},
    {"8/8/2b5/3k4/8/8/8/4KB2 w - - 0 1", true},   // bishops on f1 and c6: both light squares
    {"8/8/3b4/3k4/8/8/8/4KB2 w - - 0 1", false},  // f1 light, d6 dark
    {"8/8/8/3k4/8/8/8/3NKN2 w - - 0 1", false},
    {"8/8/2n5/3k4/8/8/8/4KB2 w - - 0 1", false},
    {"8/8/8/3k4/8/8/7P/4K3 w - - 0 1", false},
    {"8/8/8/3k4/8/8/8/4K2R w - - 0 1", false},
};

TEST(MatchReferee, InsufficientMaterial) {
  for (const MaterialCase& c : MATERIAL_CASES) {
    Board board;
    ASSERT_TRUE(board.setFen(c.fen)) << c.fen;
    EXPECT_EQ(hasInsufficientMaterial(board), c.insufficient) << c.fen;
  }
}

}  // namespace
