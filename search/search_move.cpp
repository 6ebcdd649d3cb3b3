#include "search/search_move.h"

#include "board/capture.h"
#include "board/zobrist.h"
#include "eval/nnue_network.h"
#include "search/accumulator_step.h"
#include "search/transposition_table.h"

void recordSearchMove(SearchPly& ply, Move move) {
  const Board& board = *ply.board;
  ply.currentMove = move;
  ply.movedPiece = board.squares[moveFrom(move)];
  ply.capturedPiece = capturedPieceOf(board, move);
}

namespace {

// The hash after a plain move or capture: the side, the moving piece's two
// squares, the captured piece and the en-passant square cleared. Castling,
// promotions, en-passant captures, double pushes and lost castling rights
// change more; the value is only a guess of which bucket to load.
uint64_t likelyHashAfter(const SearchPly& ply) {
  const Board& board = *ply.board;
  Square from = moveFrom(ply.currentMove), to = moveTo(ply.currentMove);
  uint64_t hash = board.hash ^ ZobristKeys.side ^ ZobristKeys.pieceSquare[ply.movedPiece][from] ^
                  ZobristKeys.pieceSquare[ply.movedPiece][to] ^ ZobristKeys.epKey[board.epSquare] ^
                  ZobristKeys.epKey[NO_SQUARE];
  // For an en-passant capture the pawn stands beside `to`: the guess is wrong
  // there anyway.
  int taken = ply.capturedPiece;
  return taken == EMPTY ? hash : hash ^ ZobristKeys.pieceSquare[taken][to];
}

}  // namespace

void makeRecordedMove(SearchPly& ply) {
  Square captureSquare = captureSquareOf(*ply.board, ply.currentMove);
  // The child's table bucket starts loading while the move is made; when the
  // guess was wrong, the bucket of the true hash follows.
  transpositionTable.prefetch(likelyHashAfter(ply));
  ply.gameHistory->pushMove(ply.currentMove);
  transpositionTable.prefetch(ply.board->hash);
  ply.nodes++;
  if (nnueNetwork.loaded) updateAccumulatorAfterMove(ply, captureSquare);
}
