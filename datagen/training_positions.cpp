/*
 * Replays game records into training positions. expandGame checks each move's legality on a local
 * board, puts each scored ply through failedTest and passes the kept ones to the visitor with the
 * game's result from the mover's view. Each scored position lands in exactly one counter (kept or
 * its first failed test), so kept plus the five drop counters equals scored. Unscored plies are
 * played but never counted.
 */
#include "datagen/training_positions.h"

#include "board/capture.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "search/score.h"

namespace {

constexpr float WIN = 1.0f;
constexpr float DRAW = 0.5f;
constexpr float LOSS = 0.0f;

bool isCaptureOrPromotion(const Board& board, Move move) {
  return movePromotion(move) != NO_PROMOTION || capturedPieceOf(board, move) != EMPTY;
}

// The counter of the first test the position fails, or null when it passes all.
uint64_t* failedTest(const PositionFilter& filter, const Board& board, const RecordedPly& ply, int32_t plyIndex,
                     FilterCounts& counts) {
  // Each test returns at once, so a position failing several tests counts only under the first,
  // e.g. an in-check position at ply 10 counts as early.
  if (plyIndex < filter.minPly) return &counts.early;
  if (filter.dropInCheck && board.inCheck()) return &counts.inCheck;
  if (filter.dropCapturesAndPromotions && isCaptureOrPromotion(board, ply.move)) return &counts.tactical;
  if (filter.dropMateScores && isMateScore(ply.score)) return &counts.mate;
  if (board.pieceCount[WHITE] + board.pieceCount[BLACK] < filter.minMen) return &counts.fewMen;
  return nullptr;
}

}  // namespace

void FilterCounts::add(const FilterCounts& other) {
  scored += other.scored;
  kept += other.kept;
  early += other.early;
  inCheck += other.inCheck;
  tactical += other.tactical;
  mate += other.mate;
  fewMen += other.fewMen;
}

float resultForSide(GameResult result, int side) {
  // A draw gives 0.5 to either side; any other result except WHITE_WINS counts as a Black win,
  // e.g. BLACK_WINS seen from WHITE gives 0.
  if (result == GameResult::DRAW) return DRAW;
  bool whiteWon = result == GameResult::WHITE_WINS;
  return whiteWon == (side == WHITE) ? WIN : LOSS;
}

ReplayStatus expandGame(const GameRecord& game, const PositionFilter& filter, const PositionVisitor& visit,
                        FilterCounts& counts) {
  Board board;
  if (!board.setFen(game.startFen.empty() ? START_FEN : game.startFen)) return ReplayStatus::BAD_FEN;
  int32_t plyIndex = 0;
  for (const RecordedPly& ply : game.plies) {
    if (!isLegalMove(board, ply.move)) return ReplayStatus::ILLEGAL_MOVE;
    if (ply.score != NO_SCORE) {
      counts.scored++;
      if (uint64_t* failed = failedTest(filter, board, ply, plyIndex, counts)) {
        ++*failed;
      } else {
        counts.kept++;
        // The board pointer is valid only during the call, because the same board is advanced
        // right after it.
        visit({&board, ply.move, ply.score, resultForSide(game.result, board.sideToMove()), plyIndex});
      }
    }
    // Every ply, scored or not, is played, so plyIndex counts all plies from the start position;
    // the moving piece is read before makeMove changes the board.
    makeMove(board, board.squares[moveFrom(ply.move)], ply.move);
    plyIndex++;
  }
  return ReplayStatus::OK;
}
