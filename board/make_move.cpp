/*
 * Plays a move on the Board in place. makeMove sets the halfmove clock and drops the right of a
 * rook taken on its corner. It then splits into the pawn path and the piece path, and at the end
 * advances ply and flips the side key. Every change of the en-passant square XORs out the old key
 * and XORs in the new one, so the hash stays in step with epSquare.
 */
#include "board/make_move.h"

#include "board/castling.h"
#include "board/zobrist.h"

namespace {

// A rook leaving or lost on its corner ends the castling right there.
void clearRightOfCorner(Board& board, int piece, Square s) {
  if (piece != WHITE_ROOK && piece != BLACK_ROOK) return;
  for (const Castling& castling : CASTLINGS)
    if (piece == castling.rook && s == castling.rookFrom) board.clearCastleRight(castling.right);
}

void capture(Board& board, Square s) {
  board.takePiece(s);
  board.updatePhase();
}

// A king moving two files castles: the rook of that castling moves too.
void castleRook(Board& board, Square kingFrom, Square kingTo) {
  for (const Castling& castling : CASTLINGS)
    if (kingFrom == castling.kingFrom && kingTo == castling.kingTo) board.movePiece(castling.rookFrom, castling.rookTo);
}

void makePawnMove(Board& board, int piece, Square from, Square to, int promotion) {
  int colour = colourOf(piece);
  board.halfmoveClock = 0;
  // An en-passant target square is empty, so the taken pawn stands one rank behind it. For White
  // landing on e6 that is e5 (to - 1, since square numbers step 1 per rank).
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
    // A double push moves two ranks, a distance of 2. The passed square is the average: e2 (33) to
    // e4 (35) sets e3 (34). Any other push sets NO_SQUARE.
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
  // Any king move ends both castling rights of its side, castling or not.
  if (piece >= WHITE_KING) {
    // Only a castling king moves two files.
    if (fileOf(to) - fileOf(from) == 2 || fileOf(from) - fileOf(to) == 2) castleRook(board, from, to);
    int colour = colourOf(piece);
    board.clearCastleRight(colour == WHITE ? WHITE_QUEEN_SIDE : BLACK_QUEEN_SIDE);
    board.clearCastleRight(colour == WHITE ? WHITE_KING_SIDE : BLACK_KING_SIDE);
  }
}

}  // namespace

void clearEnPassant(Board& board) {
  // XORs out the old key and XORs in the NO_SQUARE key, so the hash matches epSquare = NO_SQUARE.
  board.hash ^= ZobristKeys.epKey[board.epSquare] ^ ZobristKeys.epKey[NO_SQUARE];
  board.epSquare = NO_SQUARE;
}

void makeMove(Board& board, int piece, Move move) {
  Square from = moveFrom(move), to = moveTo(move);
  int taken = board.squares[to];
  // The clock is reset on a capture here, and again on any pawn move in makePawnMove.
  board.halfmoveClock = taken == EMPTY ? int16_t(board.halfmoveClock + 1) : int16_t(0);
  // Must run before the move overwrites the target. A rook taken on its corner ends that right;
  // any other taken value, EMPTY included, is ignored.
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
