/*
 * Prepares the search stack and the root ply. startSearch runs once per search and clears the
 * state of every ply. setUpRootPly, generateRootMoves and prepareRootPly then run for each pass
 * over the root moves with a new depth and window. prepareRootPly calls them in order: set up and
 * evaluate the root, then generate, score and sort its moves.
 */
#include "search/search_start.h"

#include "board/movegen.h"
#include "search/history_table.h"
#include "search/move_ordering.h"
#include "search/node_evaluation.h"
#include "search/score.h"
#include "search/transposition_table.h"

namespace {

void resetPly(SearchPly& ply) {
  ply.pvLength = 0;
  ply.terminal = false;
  ply.flags = 0;
  ply.moves.count = 0;
  ply.currentMove = NO_MOVE;
  ply.movedPiece = EMPTY;
  ply.capturedPiece = EMPTY;
  ply.pvMove = NO_MOVE;
  ply.extension = 0;
  ply.killer1 = ply.killer2 = NO_MOVE;
  ply.captureKiller1 = ply.captureKiller2 = NO_MOVE;
  // Assigning through the base reference zeroes only the SearchCounters part, so every counter
  // starts at zero and the ply's other fields are untouched.
  static_cast<SearchCounters&>(ply) = SearchCounters{};
}

}  // namespace

void startSearch(Engine& engine) {
  for (SearchPly& ply : engine.plies) resetPly(ply);
  Board& root = *engine.rootBoard;
  if (nnueNetwork.loaded) nnueNetwork.refresh(root, engine.accumulators[0]);
  root.updatePhase();
  if (!engine.analysis) transpositionTable.nextGeneration();
  historyTable.age();
  engine.selDepth = 0;
}

void setUpRootPly(Engine& engine, int depth, int alpha, int beta) {
  SearchPly& root = engine.plies[0];
  root.extension = 0;
  root.flags = 0;
  // The ply count becomes 1/64-ply units, so depth 3 is stored as 3 * ONE_PLY.
  root.depth = ONE_PLY * depth;
  // BOUND_UPPER marks that no root move has raised alpha yet, so the first move is searched with
  // the full window.
  root.nodeType = BOUND_UPPER;
  root.alpha = alpha;
  root.beta = beta;
  bool materialDraw;
  nodeEvaluation(root, materialDraw);
  engine.history->saveBoard();
  root.movesSearched = 0;
}

void generateRootMoves(Engine& engine) {
  SearchPly& root = engine.plies[0];
  root.moves.count = 0;
  generateMoves(*engine.rootBoard, root.moves);
  scoreRootMoves(root);
}

void prepareRootPly(Engine& engine, int depth, int alpha, int beta) {
  setUpRootPly(engine, depth, alpha, beta);
  generateRootMoves(engine);
  sortMovesByScore(engine.plies[0].moves);
}
