/*
 * Converts between coordinate move text and engine moves for tests. Problems are reported through
 * EXPECT, so each helper still returns: NO_MOVE for unparsable text, and a played move even when
 * it was not legal.
 */
#include "support/move_strings.h"

#include <gtest/gtest.h>

#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"

Move moveOf(const std::string& text) {
  Move move = NO_MOVE;
  EXPECT_TRUE(parseCoordinateMove(text, move)) << text;
  return move;
}

void playLegalMove(Board& board, const std::string& text) {
  Move move = moveOf(text);
  EXPECT_TRUE(isLegalMove(board, move)) << board.toFen() << ' ' << text;
  // The moving piece is read from the from-square of the board as it stands before makeMove runs.
  makeMove(board, board.squares[moveFrom(move)], move);
}

std::string moveListText(const MoveList& list) {
  std::string text;
  for (int i = 0; i < list.count; i++) {
    if (i) text += ' ';
    text += moveToText(list.moves[i]);
  }
  return text;
}

std::string generatedMoves(const std::string& fen, Generator generator) {
  Board board;
  // A FEN the board refuses gives the text "invalid FEN", so a comparison with the expected moves
  // shows what went wrong.
  if (!board.setFen(fen)) return "invalid FEN";
  MoveList list;
  list.count = 0;
  switch (generator) {
    case Generator::ALL: generateMoves(board, list); break;
    case Generator::CAPTURES: generateCaptures(board, list); break;
    case Generator::EVASIONS: generateEvasions(board, list); break;
  }
  return moveListText(list);
}
