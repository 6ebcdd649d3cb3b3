/*
 * Generates legal non-king moves. addEnPassant tests the two discovered checks peculiar to en
 * passant. generateMovesTo finds every own piece reaching one target by reading that square's
 * attack word instead of scanning the pieces. Each candidate passes the pin test before it is
 * added.
 */
#include "board/move_rules.h"

namespace {

// An enemy slider looks at `witness` along the line that runs from the king
// through `through`, from the far side.
bool sliderBehind(const Board& board, Square king, Square through, Square witness) {
  // The direction runs from the king toward `through`. A nonzero slider field of `witness` in that
  // direction means an enemy slider stands beyond it on the same line.
  uint8_t r = SquareRelation[king][through];
  int enemy = board.sideToMove() ^ 1;
  return sliderField(board.attacks.word[witness][enemy], relationDirection(r)) != 0;
}

}  // namespace

void addEnPassant(const Board& board, MoveList& list, Square from) {
  Square ep = board.epSquare;
  if (ep == NO_SQUARE) return;
  int colour = board.sideToMove();
  int forward = colour == WHITE ? 1 : -1;
  if (rankOf(from) + forward != rankOf(ep)) return;
  int fileDistance = fileOf(from) - fileOf(ep);
  if (fileDistance != 1 && fileDistance != -1) return;

  Square captured = ep - forward;
  Square king = board.kingSquare(colour);
  uint8_t r = SquareRelation[king][captured];
  // Removing the captured pawn can uncover a line to the king. The capturing pawn lands on ep,
  // which lies on neither that diagonal nor that rank, so it never blocks.
  if (relationKind(r) == RELATION_LINE) {
    int d = relationDirection(r);
    bool diagonal = d & 1;
    if (diagonal && sliderBehind(board, king, captured, captured) && emptyBetween(board, king, d, relationDistance(r)))
      return;
    // Both pawns share the king's rank. Example: king a5, own pawn d5, enemy pawn e5, enemy rook
    // h5. Here the nearer pawn is d5 and the farther is e5; the rook sees e5 and b5, c5 are empty,
    // so the capture is refused.
    if (d == 2 || d == 6) {
      // Both pawns leave the king's rank at once.
      bool capturedNearer =
          relationDistance(SquareRelation[king][captured]) < relationDistance(SquareRelation[king][from]);
      Square nearer = capturedNearer ? captured : from;
      Square farther = capturedNearer ? from : captured;
      if (sliderBehind(board, king, captured, farther) &&
          emptyBetween(board, king, d, relationDistance(SquareRelation[king][nearer])))
        return;
    }
  }
  addPawnMove(board, list, from, ep);
}

void generateMovesTo(const Board& board, MoveList& list, Square target) {
  int colour = board.sideToMove();
  int forward = colour == WHITE ? 1 : -1;
  int ownPawn = pawnOf(colour);
  const uint8_t* squares = board.squares;

  // Pawn pushes onto an empty target.
  if (squares[target] == EMPTY) {
    int backRank = colour == WHITE ? 0 : 7;
    int doublePushRank = colour == WHITE ? 3 : 4;
    // The back-rank test stops target - forward from stepping onto the previous file's far rank.
    if (rankOf(target) != backRank && squares[target - forward] == ownPawn)
      addPawnMove(board, list, target - forward, target);
    else if (rankOf(target) == doublePushRank && squares[target - forward] == EMPTY &&
             squares[target - 2 * forward] == ownPawn)
      addPawnMove(board, list, target - 2 * forward, target);
  }

  AttackWord own = board.attacks.word[target][colour];
  // Pushes never show in the attack word. With no own attackers, only the pushes found above are
  // possible.
  if (own == 0) return;

  // Pawn captures of an enemy piece on the target.
  if (squares[target] != EMPTY && colourOf(squares[target]) != colour) {
    // En passant is not found here, since its target square is empty.
    for (AttackWord flag : {PAWN_ATTACK_A_SIDE, PAWN_ATTACK_H_SIDE})
      if (own & flag) addPawnMove(board, list, pawnAttackerSquare(target, colour, flag), target);
  }

  Square king = board.kingSquare(colour);
  // A nonzero knight field only says a knight attacks; which one is found by scanning the knight
  // list.
  if (own >> KNIGHT_COUNT_SHIFT) {
    const PieceList& knights = board.pieceList[WHITE_KNIGHT + colour];
    for (int i = 0; i < knights.count; i++) {
      Square from = knights.square[i];
      if (SquareRelation[target][from] == RELATION_KNIGHT && !isPinnedMove(board, king, from, target))
        list.add(makeMoveWord(from, target));
    }
  }

  for (int d = 0; d < 8; d++) {
    // Each field gives the distance from the target to the nearest own slider in that direction. A
    // 3 in direction 0 puts the slider three ranks above the target.
    int distance = sliderField(own, d);
    if (distance == 0) continue;
    Square from = RaySquares[target][d][distance];
    if (!isPinnedMove(board, king, from, target)) list.add(makeMoveWord(from, target));
  }
}
