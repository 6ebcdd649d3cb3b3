#include "board/geometry.h"
#include "board/move_nodes.h"
#include "board/move_rules.h"
#include "board/movegen.h"

namespace {

// King steps out of check: the target must be unattacked, and the king may not
// step along the line of a checking slider (its own body hides that ray), except
// to capture a checker standing right next to it.
void addKingEvasions(const Board& board, MoveList& list, AttackWord checkers) {
  int colour = board.sideToMove();
  for (const MoveNode* n = kingNodes[board.kingSquare(colour)]; n; n = n->next) {
    int target = board.squares[n->target];
    if (target != EMPTY && colourOf(target) == colour) continue;
    if (board.attacks.word[n->target][colour ^ 1] != 0) continue;
    if (sliderField(checkers, oppositeDirection(n->dir)) != 0) continue;
    int toward = sliderField(checkers, n->dir);
    if (target == EMPTY ? toward != 0 : toward > 1) continue;
    list.add(n->move);
  }
}

Square knightCheckerSquare(const Board& board, Square king) {
  const PieceList& knights = board.pieceList[WHITE_KNIGHT + (board.sideToMove() ^ 1)];
  int i = 0;
  while (SquareRelation[king][knights.square[i]] != RELATION_KNIGHT) i++;
  return knights.square[i];
}

}  // namespace

void generateEvasions(const Board& board, MoveList& list) {
  int colour = board.sideToMove();
  Square king = board.kingSquare(colour);
  AttackWord checkers = board.attacks.word[king][colour ^ 1];
  addKingEvasions(board, list, checkers);
  if (attackerCount(checkers) >= 2) return;

  if (checkers & SLIDER_MASK) {
    // Interpose from the king outward, capturing the checker last.
    int d = highestSliderDirection(checkers);
    int distance = sliderField(checkers, d);
    for (int k = 1; k <= distance; k++) generateMovesTo(board, list, RaySquares[king][d][k]);
  } else if (checkers < ONE_KNIGHT) {
    AttackWord flag = (checkers & PAWN_ATTACK_A_SIDE) ? PAWN_ATTACK_A_SIDE : PAWN_ATTACK_H_SIDE;
    Square checker = pawnAttackerSquare(king, colour ^ 1, flag);
    generateMovesTo(board, list, checker);
    if (board.epSquare != NO_SQUARE) {
      int ownPawn = pawnOf(colour);
      if (fileOf(checker) != 0 && board.squares[checker - 8] == ownPawn) addEnPassant(board, list, checker - 8);
      if (fileOf(checker) != 7 && board.squares[checker + 8] == ownPawn) addEnPassant(board, list, checker + 8);
    }
  } else {
    generateMovesTo(board, list, knightCheckerSquare(board, king));
  }
}
