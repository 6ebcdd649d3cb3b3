#include "eval/material_evaluation.h"

#include "config/params.h"

namespace {

constexpr int EVAL_MATERIAL_SHIFT = 6;  // eval_material is in 1/64

}  // namespace

int32_t materialEvaluation(const Board& board) {
  int side = board.sideToMove();
  int32_t difference = board.material[side] - board.material[side ^ 1];
  // An int32 multiply that wraps (eval_material is not clipped to its range),
  // then an arithmetic shift that rounds down.
  int32_t product = int32_t(uint32_t(difference) * uint32_t(params::eval_material));
  return product >> EVAL_MATERIAL_SHIFT;
}
