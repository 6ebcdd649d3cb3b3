/*
 * Feeds mutated and random FEN text, and random move text, to the Board readers, and requires that
 * no input leaves the board inconsistent. Fixed seeds make every run repeat the same inputs. One
 * Board is reused across FEN iterations, so a refused text is compared against the position left
 * by the last accepted one. For move text the board and history are reset each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "board/game_history.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/perft.h"
#include "support/board_consistency.h"

namespace {

const char* const SEEDS[] = {
    START_FEN,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "8/8/8/K2Pp2r/8/8/8/7k w - e6 0 1",
    "r3k2r/1P6/5n2/3p4/4N3/8/8/R3K2R w KQkq - 0 1",
};

const char FEN_ALPHABET[] = "PpNnBbRrQqKk12345678/ wb-KQkqe36;\t0x";

std::string mutate(std::string text, std::mt19937& random) {
  // One to four edits, each a replacement, an insertion or a deletion at a random index; on empty
  // text only an insertion at 0 has any effect.
  int edits = 1 + random() % 4;
  for (int i = 0; i < edits; i++) {
    size_t at = text.empty() ? 0 : random() % text.size();
    // sizeof counts the terminating NUL, so subtracting one keeps the NUL out of the picks.
    char c = FEN_ALPHABET[random() % (sizeof FEN_ALPHABET - 1)];
    switch (random() % 3) {
      case 0:
        if (!text.empty()) text[at] = c;
        break;
      case 1: text.insert(text.begin() + at, c); break;
      default:
        if (!text.empty()) text.erase(at, 1);
        break;
    }
  }
  return text;
}

std::string randomText(std::mt19937& random) {
  // Zero to 119 arbitrary bytes, NUL and non-ASCII values included.
  std::string text(random() % 120, ' ');
  for (char& c : text) c = char(random() % 256);
  return text;
}

// Every accepted position is consistent, survives a perft and round-trips
// through its FEN; a refused one leaves the Board as it was.
void checkFenText(Board& board, const std::string& text) {
  std::string before = board.toFen();
  if (!board.setFen(text)) {
    ASSERT_EQ(board.toFen(), before) << text;
    return;
  }
  ASSERT_EQ(boardInconsistency(board), "") << text;
  // A depth-2 perft makes and unmakes every move and reply, so the check after it catches any
  // state that unmaking fails to restore.
  perft(board, 2);
  ASSERT_EQ(boardInconsistency(board), "") << text;
  Board again;
  ASSERT_TRUE(again.setFen(board.toFen())) << text;
  // Reading back the written FEN must give the same hash, so toFen drops nothing that the hash
  // covers.
  ASSERT_EQ(again.hash, board.hash) << text;
}

TEST(Fuzz, MutatedAndRandomFen) {
  std::mt19937 random(7);
  Board board;
  ASSERT_TRUE(board.setFen(START_FEN));
  for (int i = 0; i < 20000; i++) {
    // Every fifth input is raw random bytes; the rest are edits of a seed FEN.
    std::string text = i % 5 == 0 ? randomText(random) : mutate(SEEDS[random() % std::size(SEEDS)], random);
    checkFenText(board, text);
  }
}

const char MOVE_ALPHABET[] = "abcdefgh12345678nbrqNBRQKOx=-+# ";

std::string randomMoveText(std::mt19937& random) {
  std::string text(random() % 40, ' ');
  for (char& c : text) c = MOVE_ALPHABET[random() % (sizeof MOVE_ALPHABET - 1)];
  return text;
}

// Move text from outside never breaks the Board: SAN and coordinate readers
// refuse or return a move, and move lists play only legal moves.
TEST(Fuzz, MoveTextAndMoveLists) {
  std::mt19937 random(11);
  Board board;
  auto history = std::make_unique<GameHistory>(&board);
  for (int i = 0; i < 20000; i++) {
    history->clear();
    ASSERT_TRUE(board.setFen(SEEDS[random() % std::size(SEEDS)]));
    std::string text = randomMoveText(random);
    Move move;
    if (parseSanMove(text, board, move)) {
      // Any parsed move must fit in the low 16 bits.
      ASSERT_EQ(move >> 16, 0) << text;
    }
    if (parseCoordinateMove(text, move)) {
      ASSERT_TRUE(isCoordinateMoveText(text));
    }
    // The count returned is ignored here; only the board's consistency afterwards is checked.
    applyMoveList(*history, text);
    ASSERT_EQ(boardInconsistency(board), "") << text;
  }
}

}  // namespace
