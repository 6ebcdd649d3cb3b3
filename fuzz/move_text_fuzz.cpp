// Move text, applied to a few fixed positions in three ways: as a coordinate
// move list (applyMoveList), word by word as standard algebraic notation, and
// word by word as coordinate moves checked with isLegalMove. A move that
// reads and is legal is recorded; the Board stays consistent after every
// move, a legal coordinate move writes back to its own text, and taking every move back again restores each position.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/game_history.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/text_fields.h"
#include "fuzz/fuzz_check.h"
#include "support/board_consistency.h"

namespace {

const char* const POSITIONS[] = {
    START_FEN,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",  // castling both ways, pins
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",         // en passant
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",                               // promotions with captures
    "4k3/8/8/8/1b6/8/8/4K2R w K - 0 1",                                      // in check
};

struct Game {
  Board board;
  GameHistory history{&board};
};

void checkConsistent(const Board& board, const std::string& what) {
  std::string fault = boardInconsistency(board);
  FUZZ_CHECK(fault.empty(), what + ": " + fault);
}

void startFrom(Game& game, const char* fen) {
  game.history.clear();
  FUZZ_CHECK(game.board.setFen(fen), std::string("fixed position refused: ") + fen);
}

// Records the move and checks the position after it.
void play(Game& game, Move move, std::vector<std::string>& fens, const std::string& word) {
  fens.push_back(game.board.toFen());
  game.history.recordMove(move, false);
  checkConsistent(game.board, "after " + word);
}

// Takes back every recorded move (the callers record fewer than the history
// keeps), checking each position on the way.
void takeBackAll(Game& game, std::vector<std::string>& fens) {
  FUZZ_CHECK(game.history.count == int(fens.size()), "the history lost a move");
  while (game.history.count > 0) {
    game.history.takeBack();
    FUZZ_CHECK(game.board.toFen() == fens.back(),
               "take back gives " + game.board.toFen() + " instead of " + fens.back());
    checkConsistent(game.board, "after take back");
    fens.pop_back();
  }
}

void applyAsList(Game& game, const char* fen, const std::string& text) {
  startFrom(game, fen);
  int played = applyMoveList(game.history, text);
  FUZZ_CHECK(played == game.history.count || game.history.truncated, "applyMoveList miscounts");
  checkConsistent(game.board, "after applyMoveList");
}

void applyAsSan(Game& game, const char* fen, const std::vector<std::string>& words) {
  startFrom(game, fen);
  std::vector<std::string> fens;
  for (const std::string& word : words) {
    if (game.history.count == MAX_GAME_ENTRIES) break;
    Move move;
    // Castling, fully qualified piece moves and the promotion field are read
    // from the text alone: the callers check the move.
    if (!parseSanMove(word, game.board, move) || !isLegalMove(game.board, move)) continue;
    play(game, move, fens, word);
  }
  takeBackAll(game, fens);
}

void applyAsCoordinates(Game& game, const char* fen, const std::vector<std::string>& words) {
  startFrom(game, fen);
  std::vector<std::string> fens;
  for (const std::string& word : words) {
    if (game.history.count == MAX_GAME_ENTRIES) break;
    Move move;
    if (!parseCoordinateMove(word, move) || !isLegalMove(game.board, move)) continue;
    Move again;
    FUZZ_CHECK(parseCoordinateMove(moveToText(move), again) && again == move, "no round trip of " + word);
    play(game, move, fens, word);
  }
  takeBackAll(game, fens);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initBoardTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<Game> game = std::make_unique<Game>();
  std::string text = inputText(data, size);
  std::vector<std::string> words = splitAtSpaces(text);
  for (const char* fen : POSITIONS) {
    applyAsList(*game, fen, text);
    applyAsSan(*game, fen, words);
    applyAsCoordinates(*game, fen, words);
  }
  return 0;
}
