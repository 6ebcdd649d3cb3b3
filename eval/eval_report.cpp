/*
 * Prints the eval command's report, turning the root evaluation into White's view, e.g. 35 with
 * Black to move prints as -35.
 */
#include "eval/eval_report.h"

#include <cstdio>

#include "eval/king_danger.h"
#include "eval/root_evaluation.h"

void writeEvalReport(Engine& engine) {
  const Board& board = *engine.rootBoard;
  int32_t score = rootEvaluation(engine);
  int32_t whiteScore = board.sideToMove() == WHITE ? score : -score;
  std::fprintf(stderr, "Material      : %d, %d\r\n", board.material[WHITE], board.material[BLACK]);
  std::fprintf(stderr, "KingDanger    : %d, %d\r\n", kingDanger(board, WHITE), kingDanger(board, BLACK));
  std::fprintf(stderr, "Eval: %d\r\n", whiteScore);
}
