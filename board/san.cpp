/*
 * Parses standard algebraic notation against the position, after stripping the annotation marks. A
 * leading upper-case letter sends the text to parsePieceMove, castling included; anything else
 * goes to parsePawnMove. Both find the origin by scanning the full legal move list for the first
 * move of the right piece onto the destination that fits any file or rank given.
 */
#include <cctype>
#include <string>

#include "board/castling.h"
#include "board/move_text.h"
#include "board/movegen.h"

namespace {

bool isFileLetter(char c) { return c >= 'a' && c <= 'h'; }
bool isRankDigit(char c) { return c >= '1' && c <= '8'; }

// The first legal move onto `to` by `piece` whose origin matches the given
// file and rank (-1: any).
bool findLegalMove(const Board& board, int piece, Square to, int file, int rank, Move& move) {
  MoveList list;
  list.count = 0;
  generateMoves(board, list);
  for (int i = 0; i < list.count; i++) {
    Move m = list.moves[i];
    Square from = moveFrom(m);
    if (moveTo(m) != to || board.squares[from] != piece) continue;
    if ((file >= 0 && fileOf(from) != file) || (rank >= 0 && rankOf(from) != rank)) continue;
    move = m;
    return true;
  }
  return false;
}

bool parseCastling(const std::string& text, const Board& board, Move& move) {
  // Any text starting with 'O' is taken as castling. "O-O", shorter than four characters, passes
  // true here, and "O-O-O" passes false.
  const Castling& castling = castlingOf(board.sideToMove(), text.size() < 4);
  move = makeMoveWord(castling.kingFrom, castling.kingTo);
  return true;
}

bool parsePieceMove(const std::string& text, const Board& board, Move& move) {
  if (text[0] == 'O') return parseCastling(text, board, move);
  int kind = pieceFromLetter(text[0]);  // an upper-case letter: a white piece code
  if (kind == EMPTY || kind == WHITE_PAWN || text.size() < 3) return false;
  Square to;
  if (!parseSquareText(text.substr(text.size() - 2), to)) return false;

  // i indexes the character just before the destination, stepping over an 'x'. Up to two
  // characters from there, never the piece letter at 0, may give the origin. "Nbxd7" reads only
  // 'b', file 1. "Qh4e1" gives file 7 and rank 3, and with both known the word is built from the
  // text alone.
  int i = int(text.size()) - 3;
  if (text[i] == 'x') i--;
  int file = -1, rank = -1;
  for (int k = i; k >= 1 && k >= i - 1; k--) {
    if (isRankDigit(text[k])) rank = text[k] - '1';
    if (isFileLetter(text[k])) file = text[k] - 'a';
  }
  if (file >= 0 && rank >= 0) {
    move = makeMoveWord(makeSquare(file, rank), to);
    return true;
  }
  // kind is an even white code, so OR with the side to move gives the mover's piece: a black "N"
  // becomes 3.
  return findLegalMove(board, kind | board.sideToMove(), to, file, rank, move);
}

bool parsePawnMove(const std::string& text, const Board& board, Move& move) {
  if (text.size() < 2) return false;
  bool isCapture = text[1] == 'x';
  size_t destination = isCapture ? 2 : 0;
  // The promotion letter is read where the '=' form puts it, at 3 in "e8=Q" and at 5 in "dxe8=Q".
  size_t promotionAt = isCapture ? 5 : 3;
  bool hasPromotion = isCapture ? text.size() > 4 : text.size() > 2;
  Square to;
  if (text.size() < destination + 2 || !parseSquareText(text.substr(destination, 2), to)) return false;
  int promotion = NO_PROMOTION;
  if (hasPromotion) {
    if (text.size() <= promotionAt) return false;
    // Promotion letters count in either case.
    promotion = promotionOfLetter(char(std::tolower(static_cast<unsigned char>(text[promotionAt]))));
    if (promotion == EMPTY) return false;
  }
  int file = -1;
  if (isCapture) {
    if (!isFileLetter(text[0])) return false;
    file = text[0] - 'a';
  }
  if (!findLegalMove(board, pawnOf(board.sideToMove()), to, file, -1, move)) return false;
  move = makeMoveWord(moveFrom(move), to, promotion);
  return true;
}

}  // namespace

bool parseSanMove(const std::string& text, const Board& board, Move& move) {
  std::string plain;
  for (char c : text)
    if (c != '#' && c != '+' && c != '!' && c != '?') plain += c;
  if (plain.empty()) return false;
  if (plain[0] >= 'A' && plain[0] <= 'Z') return parsePieceMove(plain, board, move);
  return parsePawnMove(plain, board, move);
}
