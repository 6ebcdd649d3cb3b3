/*
 * Writes standard algebraic notation for a legal move, testing the board before the move is made.
 * disambiguation scans the full legal list for other moves of the same piece code onto the same
 * square. checkSuffix plays the move on a copy to see whether it gives check and whether any reply
 * remains.
 */
#include <cstdlib>
#include <string>

#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"

namespace {

constexpr int CASTLING_KING_STEP = 2;
constexpr int KING_SIDE_FILE = 6;  // the g file, where the king goes when castling short

bool isCastling(const Board& board, Move move) {
  int piece = board.squares[moveFrom(move)];
  return (piece >> 1) == (WHITE_KING >> 1) &&
         std::abs(fileOf(moveTo(move)) - fileOf(moveFrom(move))) == CASTLING_KING_STEP;
}

bool isCapture(const Board& board, Move move) {
  if (board.squares[moveTo(move)] != EMPTY) return true;
  // A pawn changing file onto an empty square is an en-passant capture, which the destination test
  // alone would miss.
  return isPawn(board.squares[moveFrom(move)]) && fileOf(moveFrom(move)) != fileOf(moveTo(move));
}

// The origin text that tells the move from the other legal moves of the same
// kind of piece onto the same square: nothing, the file, the rank, or both.
std::string disambiguation(const Board& board, Move move) {
  MoveList list;
  list.count = 0;
  generateMoves(board, list);
  Square from = moveFrom(move);
  bool ambiguous = false, sameFile = false, sameRank = false;
  for (int i = 0; i < list.count; i++) {
    Square other = moveFrom(list.moves[i]);
    if (other == from || moveTo(list.moves[i]) != moveTo(move) || board.squares[other] != board.squares[from]) continue;
    ambiguous = true;
    sameFile |= fileOf(other) == fileOf(from);
    sameRank |= rankOf(other) == rankOf(from);
  }
  if (!ambiguous) return "";
  std::string square = squareText(from);
  // Rooks on a1 and a5 that can both reach a3 share the file, so the rank is used and the text
  // becomes "R1a3".
  if (!sameFile) return square.substr(0, 1);
  if (!sameRank) return square.substr(1, 1);
  return square;
}

std::string checkSuffix(const Board& board, Move move) {
  Board after = board;
  makeMove(after, board.squares[moveFrom(move)], move);
  if (!after.inCheck()) return "";
  return countLegalMoves(after) == 0 ? "#" : "+";
}

}  // namespace

std::string moveToSan(const Board& board, Move move) {
  Square from = moveFrom(move), to = moveTo(move);
  int piece = board.squares[from];
  std::string text;
  if (isCastling(board, move)) {
    text = fileOf(to) == KING_SIDE_FILE ? "O-O" : "O-O-O";
  } else if (isPawn(piece)) {
    if (isCapture(board, move)) text = squareText(from).substr(0, 1) + "x";
    text += squareText(to);
    // The promotion field holds a white code, so the letter is upper case: code 8 gives "=Q".
    if (movePromotion(move) != NO_PROMOTION) text += std::string("=") + PIECE_LETTERS[movePromotion(move)];
  } else {
    // Clearing bit 0 maps either colour to the white code, so a black knight, code 3, prints 'N'.
    text = PIECE_LETTERS[piece & ~1];
    text += disambiguation(board, move);
    if (isCapture(board, move)) text += "x";
    text += squareText(to);
  }
  return text + checkSuffix(board, move);
}
