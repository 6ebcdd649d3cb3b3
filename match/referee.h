#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "match/game_record.h"

// What the rules say about the position reached.
enum class Verdict { ONGOING, WHITE_MATES, BLACK_MATES, STALEMATE, INSUFFICIENT_MATERIAL, REPETITION, FIFTY_MOVES };

// The rules of one game: the position, the moves' legality and the ends of
// the game that need no engine. Threefold repetition follows the rules of
// chess rather than the engine's search shortcut: every earlier position
// since the last capture or pawn move counts, the one right after it
// included, and an en-passant square counts only when a capture onto it is
// legal.
class Referee {
 public:
  // Sets the starting position; false (and nothing changed) for bad FEN.
  bool setUp(const std::string& fen);
  // Reads a move as coordinate text (e7e8q, e7e8Q) or SAN (Nf3, O-O, e8=Q);
  // true only for a legal move of the position.
  bool readMove(const std::string& text, Move& move) const;
  // Plays a move that readMove or the generator accepted.
  void play(Move move);

  Verdict verdict() const;
  // How often the current position has occurred, itself included.
  int repetitions() const;
  const Board& board() const { return board_; }
  int plies() const { return int(keys_.size()) - 1; }

 private:
  uint64_t positionKey() const;

  Board board_;
  std::vector<uint64_t> keys_;  // the key of the starting position, then one per ply played
};

// The result of a verdict that ends the game.
GameOutcome verdictOutcome(Verdict verdict);
// "White mates", "Draw by threefold repetition", ...
const char* verdictReason(Verdict verdict);
