#include "eval/material_evaluation.h"

#include "config/params.h"

namespace {

constexpr int EVAL_MATERIAL_SHIFT = 6;  // eval_material is in 1/64

}  // namespace

int32_t materialEvaluation(const Board& board) {
  int side = board.sideToMove();
  int32_t difference = board.material[side] - board.material[side ^ 1];
  return (difference * params::eval_material) >> EVAL_MATERIAL_SHIFT;  // arithmetic: rounds down
}
