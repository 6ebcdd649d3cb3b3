/*
 * Converts between squares or move words and coordinate text such as "e2e4" and "e7e8q" without
 * looking at any position; parsing only checks the characters and builds the word with
 * makeMoveWord.
 */
#include "board/move_text.h"

#include <cstring>

std::string squareText(Square s) { return {char('a' + fileOf(s)), char('1' + rankOf(s))}; }

bool parseSquareText(const std::string& text, Square& square) {
  if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return false;
  square = makeSquare(text[0] - 'a', text[1] - '1');
  return true;
}

std::string moveToText(Move move) {
  std::string text = squareText(moveFrom(move)) + squareText(moveTo(move));
  int promotion = movePromotion(move);
  // The promotion field holds a white piece code, and OR 1 gives the black one, whose letter is
  // lower case: a queen promotion, code 8, prints PIECE_LETTERS[9], which is 'q'.
  if (promotion < NO_PROMOTION) text += PIECE_LETTERS[promotion | 1];
  return text;
}

int promotionOfLetter(char letter) {
  switch (letter) {
    case 'b': return WHITE_BISHOP;
    case 'n': return WHITE_KNIGHT;
    case 'q': return WHITE_QUEEN;
    case 'r': return WHITE_ROOK;
    default: return EMPTY;
  }
}

bool parseCoordinateMove(const std::string& text, Move& move) {
  Square from, to;
  if (text.size() != 4 && text.size() != 5) return false;
  if (!parseSquareText(text.substr(0, 2), from) || !parseSquareText(text.substr(2, 2), to)) return false;
  int promotion = NO_PROMOTION;
  if (text.size() == 5) {
    promotion = promotionOfLetter(text[4]);
    // Only b, n, q and r are accepted as the fifth character; any other character rejects the
    // whole text.
    if (promotion == EMPTY) return false;
  }
  move = makeMoveWord(from, to, promotion);
  return true;
}

bool isCoordinateMoveText(const std::string& text) {
  Move move;
  return parseCoordinateMove(text, move);
}
