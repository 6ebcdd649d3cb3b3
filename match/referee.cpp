/*
 * Keeps one game's position and the key of every position reached, reads move text, and detects
 * the game ends that need no engine. setUp must run first: it seeds keys_ with the start key, play
 * appends one key per ply, and repetitions counts copies of the last key in the reversible tail. A
 * key drops an en-passant square that no capture can use, so such positions repeat as the rules
 * require.
 */
#include "match/referee.h"

#include <algorithm>
#include <cctype>

#include "board/game_history.h"
#include "board/insufficient_material.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/zobrist.h"

namespace {

constexpr int REPETITIONS_FOR_DRAW = 3;
constexpr int FIFTY_MOVE_PLIES = 100;
// "e7e8q": origin, destination and the promotion letter.
constexpr size_t PROMOTION_TEXT_LENGTH = 5;
constexpr size_t PROMOTION_LETTER = 4;

// True when a pawn has a generated move landing on the en-passant square, which can only be a
// capture en passant.
bool canCaptureEnPassant(const Board& board) {
  MoveList list;
  list.count = 0;
  generateMoves(board, list);
  for (int i = 0; i < list.count; i++) {
    Move move = list.moves[i];
    if (moveTo(move) == board.epSquare && isPawn(board.squares[moveFrom(move)])) return true;
  }
  return false;
}

// Coordinate text with the promotion letter in either case.
bool readCoordinateMove(const std::string& text, Move& move) {
  // Only a five-character text has a promotion letter to fold: "e7e8Q" becomes "e7e8q", and texts
  // of other lengths pass unchanged.
  std::string lower = text;
  if (lower.size() == PROMOTION_TEXT_LENGTH)
    lower[PROMOTION_LETTER] = char(std::tolower(static_cast<unsigned char>(lower[PROMOTION_LETTER])));
  return isCoordinateMoveText(lower) && parseCoordinateMove(lower, move);
}

}  // namespace

bool Referee::setUp(const std::string& fen) {
  Board board;
  // Parsing into a local board leaves board_ and keys_ untouched when the FEN is bad.
  if (!board.setFen(fen)) return false;
  board_ = board;
  keys_.assign(1, positionKey());
  return true;
}

bool Referee::readMove(const std::string& text, Move& move) const {
  // Coordinate text is tried first, then SAN; whatever parsed is still checked for legality in
  // this position.
  if (!readCoordinateMove(text, move) && !parseSanMove(text, board_, move)) return false;
  return isLegalMove(board_, move);
}

void Referee::play(Move move) {
  // The moving piece is read before makeMove changes the board, and the new key is taken from the
  // position after the move.
  makeMove(board_, board_.squares[moveFrom(move)], move);
  keys_.push_back(positionKey());
}

uint64_t Referee::positionKey() const {
  // With no possible en-passant capture, the hash's en-passant part is swapped for the no-square
  // part, so the key equals that of the same position without an en-passant square.
  if (board_.epSquare == NO_SQUARE || canCaptureEnPassant(board_)) return board_.hash;
  return board_.hash ^ ZobristKeys.epKey[board_.epSquare] ^ ZobristKeys.epKey[NO_SQUARE];
}

int Referee::repetitions() const {
  // The positions since the last irreversible move, that move's own included.
  size_t reversible = std::min(size_t(board_.halfmoveClock), keys_.size() - 1);
  return int(std::count(keys_.end() - 1 - reversible, keys_.end(), keys_.back()));
}

Verdict Referee::verdict() const {
  switch (gameStatus(board_)) {
    case GameStatus::MATE_BY_WHITE: return Verdict::WHITE_MATES;
    case GameStatus::MATE_BY_BLACK: return Verdict::BLACK_MATES;
    case GameStatus::STALEMATE: return Verdict::STALEMATE;
    case GameStatus::ONGOING: break;
  }
  if (hasInsufficientMaterial(board_)) return Verdict::INSUFFICIENT_MATERIAL;
  // Repetition is checked only after mate and stalemate, so a mate that also repeats a position
  // still counts as mate.
  if (repetitions() >= REPETITIONS_FOR_DRAW) return Verdict::REPETITION;
  if (board_.halfmoveClock >= FIFTY_MOVE_PLIES) return Verdict::FIFTY_MOVES;
  return Verdict::ONGOING;
}

GameOutcome verdictOutcome(Verdict verdict) {
  switch (verdict) {
    case Verdict::WHITE_MATES: return GameOutcome::WHITE_WINS;
    case Verdict::BLACK_MATES: return GameOutcome::BLACK_WINS;
    case Verdict::ONGOING: return GameOutcome::UNFINISHED;
    // Stalemate, insufficient material, repetition and the fifty-move rule all end in a draw.
    default: return GameOutcome::DRAW;
  }
}

const char* verdictReason(Verdict verdict) {
  switch (verdict) {
    case Verdict::WHITE_MATES: return "White mates";
    case Verdict::BLACK_MATES: return "Black mates";
    case Verdict::STALEMATE: return "Draw by stalemate";
    case Verdict::INSUFFICIENT_MATERIAL: return "Draw by insufficient material";
    case Verdict::REPETITION: return "Draw by threefold repetition";
    case Verdict::FIFTY_MOVES: return "Draw by fifty-move rule";
    case Verdict::ONGOING: return "Game in progress";
  }
  // Reached only for a value outside the enumeration.
  return "";
}
