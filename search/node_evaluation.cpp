/*
 * Computes a node's static evaluation and stores it in staticEval. In material-only mode it never
 * reports a material draw.
 */
#include "search/node_evaluation.h"

#include "config/params.h"
#include "eval/evaluate_position.h"
#include "eval/material_evaluation.h"

int nodeEvaluation(SearchPly& ply, bool& materialDraw) {
  if (params::material_only) {
    materialDraw = false;
    ply.staticEval = materialEvaluation(*ply.board);
  } else {
    ply.staticEval = evaluatePosition(ply);
    materialDraw = ply.materialClass == MATERIAL_CLASS_DRAW;
  }
  return ply.staticEval;
}
