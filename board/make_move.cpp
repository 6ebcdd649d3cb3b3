#include "board/make_move.h"

#include "board/zobrist.h"

namespace {

constexpr Square A1 = 0, D1 = 24, F1 = 40, G1 = 48, H1 = 56;
constexpr Square A8 = 7, D8 = 31, F8 = 47, G8 = 55, H8 = 63;
constexpr Square C1 = 16, C8 = 23;

void clearEnPassant(Board& board) {
  board.hash ^= ZobristKeys.epKey[board.epSquare] ^ ZobristKeys.epKey[NO_SQUARE];
  board.epSquare = NO_SQUARE;
}

// A rook leaving or lost on its corner ends the castling right there.
void clearRightOfCorner(Board& board, int piece, Square s) {
  if (piece == WHITE_ROOK && s == A1) board.clearCastleRight(WHITE_QUEEN_SIDE);
  else if (piece == WHITE_ROOK && s == H1) board.clearCastleRight(WHITE_KING_SIDE);
  else if (piece == BLACK_ROOK && s == A8) board.clearCastleRight(BLACK_QUEEN_SIDE);
  else if (piece == BLACK_ROOK && s == H8) board.clearCastleRight(BLACK_KING_SIDE);
}

void capture(Board& board, Square s) {
  board.takePiece(s);
  board.updatePhase();
}

void castleRook(Board& board, Square kingTarget) {
  switch (kingTarget) {
    case G1: board.movePiece(H1, F1); break;
    case C1: board.movePiece(A1, D1); break;
    case G8: board.movePiece(H8, F8); break;
    case C8: board.movePiece(A8, D8); break;
  }
}

void makePawnMove(Board& board, int piece, Square from, Square to, int promotion) {
  int colour = colourOf(piece);
  board.halfmoveClock = 0;
  if (to == board.epSquare) {
    clearEnPassant(board);
    board.movePiece(from, to);
    capture(board, colour == WHITE ? to - 1 : to + 1);
  } else if (promotion != NO_PROMOTION) {
    clearEnPassant(board);
    if (board.squares[to] != EMPTY) capture(board, to);
    board.takePiece(from);
    board.addPiece(promotion | colour, to);
    board.updatePhase();
  } else {
    if (board.squares[to] != EMPTY) capture(board, to);
    board.movePiece(from, to);
    board.hash ^= ZobristKeys.epKey[board.epSquare];
    int distance = to - from;
    board.epSquare = (distance == 2 || distance == -2) ? (from + to) / 2 : NO_SQUARE;
    board.hash ^= ZobristKeys.epKey[board.epSquare];
  }
}

void makePieceMove(Board& board, int piece, Square from, Square to) {
  clearEnPassant(board);
  if (board.squares[to] != EMPTY) capture(board, to);
  board.movePiece(from, to);
  clearRightOfCorner(board, piece, from);
  if (piece >= WHITE_KING) {
    if (fileOf(to) - fileOf(from) == 2 || fileOf(from) - fileOf(to) == 2) castleRook(board, to);
    int colour = colourOf(piece);
    board.clearCastleRight(colour == WHITE ? WHITE_QUEEN_SIDE : BLACK_QUEEN_SIDE);
    board.clearCastleRight(colour == WHITE ? WHITE_KING_SIDE : BLACK_KING_SIDE);
  }
}

}  // namespace

void makeMove(Board& board, int piece, Move move) {
  Square from = moveFrom(move), to = moveTo(move);
  int taken = board.squares[to];
  board.halfmoveClock = taken == EMPTY ? int16_t(board.halfmoveClock + 1) : int16_t(0);
  clearRightOfCorner(board, taken, to);
  if (piece <= BLACK_PAWN) makePawnMove(board, piece, from, to, movePromotion(move));
  else makePieceMove(board, piece, from, to);
  board.ply++;
  board.hash ^= ZobristKeys.side;
}

void makeNullMove(Board& board) {
  board.hash ^= ZobristKeys.side;
  clearEnPassant(board);
  board.ply++;
}
