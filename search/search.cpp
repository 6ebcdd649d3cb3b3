#include "search/search.h"

#include <cstdint>

#include "board/hanging_pieces.h"
#include "board/king_zone.h"
#include "board/movegen.h"
#include "config/params.h"
#include "search/cutoff.h"
#include "search/engine.h"
#include "search/extensions.h"
#include "search/late_move_reduction.h"
#include "search/move_ordering.h"
#include "search/node_evaluation.h"
#include "search/null_move.h"
#include "search/quiescence.h"
#include "search/score.h"
#include "search/search_move.h"
#include "search/search_params.h"
#include "search/tablebases.h"
#include "search/transposition_table.h"

namespace {

// The clock and the stop flag are read at every 64th node entry.
constexpr uint64_t POLL_INTERVAL_MASK = 63;
// The last ply that searches; the one below it only evaluates.
constexpr int LAST_SEARCHING_PLY = MAX_PLY - 2;
// Fifty moves without a capture or pawn move: 100 plies.
constexpr int FIFTY_MOVE_PLIES = 100;
// Tablebase results are final: stored as if searched to the full stack.
constexpr int TABLEBASE_DEPTH = MAX_PLY * ONE_PLY;

// Static pruning margins by remaining depth in plies (0..7); below the
// horizon the first, from eight plies on the last.
constexpr int STATIC_PRUNING_MARGINS[8] = {150, 175, 200, 300, 600, 900, 1500, 2000};
constexpr int LAST_MARGIN_DEPTH = 8 * ONE_PLY;
constexpr int PERCENT_SHIFT = 6;  // prune_margin is in 1/64

bool mustStop(Engine& engine) {
  if ((engine.nodeEntries++ & POLL_INTERVAL_MASK) != 0) return false;
  return engine.timeController->timeUp() || engine.stopFlag.load(std::memory_order_relaxed);
}

int evaluationOnly(SearchPly& ply) {
  bool materialDraw;
  return nodeEvaluation(ply, materialDraw);
}

// The side to move is mated: no legal move while in check.
bool isMated(const Board& board) { return board.inCheck() && countLegalMoves(board) == 0; }

bool tablebaseMayApply(const SearchPly& ply, int depth) {
  if (!ply.engine->useTablebases) return false;
  const SearchPly& previous = *ply.prev;
  bool atFirstPly = ply.ply == 1;
  if (depth < params::egtb_depth && !atFirstPly) return false;
  bool material = previous.capturedPiece != EMPTY || movePromotion(previous.currentMove) != NO_PROMOTION;
  if (!material && !atFirstPly) return false;
  const Board& board = *ply.board;
  return board.pieceCount[WHITE] + board.pieceCount[BLACK] <= maxPieces();
}

int boundOf(int value, int alpha, int beta) {
  if (value >= beta) return BOUND_LOWER;
  return value > alpha ? BOUND_EXACT : BOUND_UPPER;
}

Move bestMoveSoFar(const SearchPly& ply) { return ply.pvLength > 0 ? ply.pv[0] : NO_MOVE; }

// Step 14: the static evaluation, less what hangs and what threatens the own
// king, is so far above beta that no move needs to be searched.
bool staticPruningCuts(const SearchPly& ply, int beta) {
  const Board& board = *ply.board;
  int depth = ply.depth;
  int64_t base = depth < 0                    ? STATIC_PRUNING_MARGINS[0]
                 : depth >= LAST_MARGIN_DEPTH ? STATIC_PRUNING_MARGINS[7]
                                              : STATIC_PRUNING_MARGINS[depth >> 6];
  int64_t margin = (base * params::prune_margin) >> PERCENT_SHIFT;
  int side = board.sideToMove();
  int64_t value = ply.staticEval;
  if (params::ks_worst_weight > 0) value -= int64_t(kingZoneCount(board, side, side ^ 1)) * params::ks_worst_weight;
  value -= hangingValue(board, side);
  return value - margin > beta;
}

// Step 19: searches the recorded move, reduced by `reduction`, with a null
// window after the first move, re-searching where the result demands it.
int searchMove(SearchPly& ply, int alpha, int beta, int reduction) {
  SearchPly& child = *ply.next;
  int fullDepth = ply.depth + ply.extension - ONE_PLY;
  int depth = fullDepth - reduction;
  int value;
  if (ply.nodeType == BOUND_UPPER) {
    value = -search(child, -beta, -alpha, depth);
  } else {
    ply.zeroWindowSearches++;
    value = -search(child, -alpha - 1, -alpha, depth);
    if (alpha < value && value < beta) {
      ply.researches++;
      value = -search(child, -beta, -alpha, depth);
    }
  }
  if (value >= beta && reduction > 0) {
    value = -search(child, -alpha - 1, -alpha, fullDepth);
    if (alpha < value && value < beta) {
      ply.researches++;
      value = -search(child, -beta, -alpha, fullDepth);
    }
  }
  return value;
}

void beginNode(SearchPly& ply, int alpha, int beta, int depth) {
  ply.extension = 0;
  ply.flags = 0;
  ply.pvLength = 0;
  ply.nodeType = BOUND_UPPER;  // nothing has raised alpha yet
  ply.terminal = false;
  ply.depth = depth;
  ply.alpha = alpha;
  ply.beta = beta;
  Engine& engine = *ply.engine;
  if (ply.ply > engine.selDepth) engine.selDepth = ply.ply;
}

int endNode(SearchPly& ply, int score) {
  ply.resultCount[ply.nodeType]++;
  transpositionTable.store(*ply.board, ply.nodeType, bestMoveSoFar(ply), score, ply.depth, ply.ply);
  return score;
}

}  // namespace

int search(SearchPly& ply, int alpha, int beta, int depth) {
  Board& board = *ply.board;
  Engine& engine = *ply.engine;
  // Step 1. Initialise the node.
  beginNode(ply, alpha, beta, depth);
  // Step 2. Poll the clock and the stop flag every 64 node entries.
  if (mustStop(engine)) return ABORT_SCORE;
  // Step 3. Ply limit: the stack ends here.
  if (ply.ply > LAST_SEARCHING_PLY) return evaluationOnly(ply);
  // Step 4. Draws by the fifty-move rule and by repetition, positions before
  // the root included. A mate on the fiftieth move still counts as a mate.
  if (board.halfmoveClock >= FIFTY_MOVE_PLIES) {
    if (!isMated(board)) return DRAW_SCORE;
    ply.terminal = true;
    return -(MATE_SCORE - ply.ply);
  }
  if (ply.gameHistory->repetitionCount() >= 2) return DRAW_SCORE;
  // Step 5. Count the nodes entered after a null move.
  if (ply.prev->currentMove == NULL_MOVE) ply.nullMoveNodes++;
  // Step 6. Transposition table: a stored result may decide the node or narrow the window.
  int score;
  if (transpositionTable.probe(board, depth, alpha, beta, ply, score)) return score;
  // Step 7. Endgame tablebases, right after material changed.
  int tablebaseValue;
  if (tablebaseMayApply(ply, depth) && probeTablebase(board, tablebaseValue)) {
    ply.tbHits++;
    score = tbScore(tablebaseValue, ply.ply);
    transpositionTable.store(board, BOUND_TABLEBASE, NO_MOVE, score, TABLEBASE_DEPTH, ply.ply);
    ply.terminal = true;
    ply.nodeType = BOUND_TABLEBASE;
    return score;
  }
  // Step 8. Horizon: the quiescence search decides quiet nodes; a node in
  // check goes on with the full search.
  bool inCheck = board.inCheck();
  if (depth < 1 && !inCheck) {
    int value = quiescence(ply, alpha, beta, depth);
    ply.nodeType = boundOf(value, alpha, beta);
    transpositionTable.store(board, ply.nodeType, bestMoveSoFar(ply), value, depth, ply.ply);
    return value;
  }
  // Step 9. Static evaluation; a recognised material draw ends the node.
  bool materialDraw;
  nodeEvaluation(ply, materialDraw);
  if (materialDraw) {
    ply.terminal = true;
    return ply.staticEval;
  }
  // Steps 10 to 13. Extensions.
  bool skipStaticPruning;
  addNodeExtensions(ply, alpha, beta, skipStaticPruning);
  // Step 14. Static (reverse futility) pruning.
  if (!skipStaticPruning && depth <= params::static_prune_depth && ply.extension <= 0 && staticPruningCuts(ply, beta)) {
    return ply.staticEval;
  }
  // Step 15. Null move, after saving the board for every move of the node.
  ply.gameHistory->saveBoard();
  ply.moves.count = 0;
  NullMoveResult nullMove = tryNullMove(ply, beta);
  if (nullMove == NullMoveResult::ABORTED) return ABORT_SCORE;
  if (nullMove == NullMoveResult::CUTOFF) return beta;
  // Step 16. Generate the moves unless the zugzwang guard did.
  if (ply.moves.count == 0) generateMoves(board, ply.moves);
  if (ply.moves.count > 0) {
    // Step 17. Trusted moves first; a single reply is extended.
    scoreTrustedMoves(ply);
    addSingleReplyExtensionAndCap(ply);
    // Steps 18 to 20. Search the moves in order.
    ply.movesSearched = 0;
    SearchPly& child = *ply.next;
    for (Move move = nextMainSearchMove(ply); move != NO_MOVE; move = nextMainSearchMove(ply)) {
      recordSearchMove(ply, move);
      ply.onPv = ply.prev->onPv && move == ply.pvMove;
      int reduction = lateMoveReduction(ply);
      makeRecordedMove(ply);
      int value = searchMove(ply, alpha, beta, reduction);
      ply.gameHistory->takeBack();
      if (value == -ABORT_SCORE) return ABORT_SCORE;
      if (value > alpha) {
        if (value >= beta) {
          recordCutoff(ply);
          alpha = value;
          break;
        }
        extendLine(ply, move, child, value);
        ply.nodeType = BOUND_EXACT;
        alpha = value;
      }
      ply.movesSearched++;
    }
    // Step 22. Count and store the result.
    return endNode(ply, alpha);
  }
  // Step 21. No legal move: mate or stalemate.
  ply.nodeType = BOUND_TABLEBASE;
  ply.terminal = true;
  return endNode(ply, inCheck ? -(MATE_SCORE - ply.ply) : 0);
}
