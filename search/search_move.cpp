#include "search/search_move.h"

#include "board/capture.h"
#include "eval/nnue_network.h"
#include "search/accumulator_step.h"
#include "search/transposition_table.h"

void recordSearchMove(SearchPly& ply, Move move) {
  const Board& board = *ply.board;
  ply.currentMove = move;
  ply.movedPiece = board.squares[moveFrom(move)];
  ply.capturedPiece = capturedPieceOf(board, move);
}

void makeRecordedMove(SearchPly& ply) {
  Square captureSquare = captureSquareOf(*ply.board, ply.currentMove);
  ply.gameHistory->pushMove(ply.currentMove);
  // The child's table bucket loads while the accumulator steps.
  transpositionTable.prefetch(ply.board->hash);
  ply.nodes++;
  if (nnueNetwork.loaded) updateAccumulatorAfterMove(ply, captureSquare);
}
