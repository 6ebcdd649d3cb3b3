/*
 * Refreshes slot 0 from the root before the full evaluation; materialEvaluation reads only the
 * board.
 */
#include "eval/root_evaluation.h"

#include "config/params.h"
#include "eval/evaluate_position.h"
#include "eval/material_evaluation.h"
#include "eval/nnue_network.h"

int32_t rootEvaluation(Engine& engine) {
  const Board& board = *engine.rootBoard;
  if (nnueNetwork.loaded) nnueNetwork.refresh(board, engine.accumulators[0]);
  return params::material_only ? materialEvaluation(board) : evaluatePosition(engine.plies[0]);
}
