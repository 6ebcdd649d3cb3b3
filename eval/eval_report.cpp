#include "eval/eval_report.h"

#include <cstdio>

#include "config/params.h"
#include "eval/evaluate_position.h"
#include "eval/king_danger.h"
#include "eval/material_evaluation.h"
#include "eval/nnue_network.h"

void writeEvalReport(Engine& engine) {
  const Board& board = *engine.rootBoard;
  if (nnueNetwork.loaded) nnueNetwork.refresh(board, engine.accumulators[0]);
  int32_t score = params::material_only ? materialEvaluation(board) : evaluatePosition(engine.plies[0]);
  int32_t whiteScore = board.sideToMove() == WHITE ? score : -score;
  std::fprintf(stderr, "Material      : %d, %d\r\n", board.material[WHITE], board.material[BLACK]);
  std::fprintf(stderr, "KingDanger    : %d, %d\r\n", kingDanger(board, WHITE), kingDanger(board, BLACK));
  std::fprintf(stderr, "Eval: %d\r\n", whiteScore);
}
