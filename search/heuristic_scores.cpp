#include "search/heuristic_scores.h"

#include <bit>

#include "board/attack_table.h"
#include "board/capture.h"
#include "board/geometry.h"
#include "board/hanging_pieces.h"
#include "search/history_table.h"
#include "search/move_ordering.h"

namespace {

// Heuristic values are scaled by 256 so that a history term of 0..255 ranks
// quiet moves of equal value without ever passing the next value.
constexpr int HEURISTIC_SCALE = 256;
// Risks and rescues of a piece weigh a sixteenth of its value.
constexpr int VALUE_SLICE_SHIFT = 4;
// A side that counts this many attackers on the destination, the mover
// included, can recapture there.
constexpr int SUPPORTED_ATTACKER_COUNT = 2;
constexpr int LONE_CAPTURER_PENALTY = 150;
constexpr int HANGING_MOVER_BONUS = 50;
constexpr int UNDEFENDED_VICTIM_BONUS = 50;
constexpr int CAPTURE_KILLER_1_BONUS = 200;
constexpr int CAPTURE_KILLER_2_BONUS = 100;
constexpr int32_t KILLER_1_SCORE = 98 * HEURISTIC_SCALE;
constexpr int32_t KILLER_2_SCORE = 97 * HEURISTIC_SCALE;
constexpr int GRANDPARENT_KILLER_1_BONUS = 2;
constexpr int GRANDPARENT_KILLER_2_BONUS = 1;
constexpr int32_t ROOT_KILLER_1_SCORE = 99;
constexpr int32_t ROOT_KILLER_2_SCORE = 98;
constexpr int MVV_LVA_KING_VALUE = 30000;
constexpr int MVV_LVA_ATTACKER_STEP = 15;

constexpr uint64_t squareBit(Square s) { return uint64_t(1) << s; }

int valueSlice(int piece) { return PIECE_VALUE[piece] >> VALUE_SLICE_SHIFT; }

bool isHanging(const OrderingPosition& position, Square from) { return (position.hanging & squareBit(from)) != 0; }

AttackWord ownWord(const OrderingPosition& position, Square s) { return position.board.attacks.word[s][position.side]; }
AttackWord enemyWord(const OrderingPosition& position, Square s) {
  return position.board.attacks.word[s][position.side ^ 1];
}

bool supported(const OrderingPosition& position, Square to) {
  return attackerCount(ownWord(position, to)) >= SUPPORTED_ATTACKER_COUNT;
}

// A quiet move's adjustment for the safety of the mover: a slice of its value
// lost when a piece other than a pawn goes where the opponent attacks and no
// other piece of its side defends, a slice gained when it leaves a square
// where it hangs.
int quietSafety(const OrderingPosition& position, Move move) {
  Square from = moveFrom(move);
  Square to = moveTo(move);
  int mover = position.board.squares[from];
  int safety = 0;
  if (!isPawn(mover) && enemyWord(position, to) != 0 && !supported(position, to)) safety -= valueSlice(mover);
  if (isHanging(position, from)) safety += valueSlice(mover);
  return safety;
}

// The piece standing on `at`, a pawn, knight or slider (a victim is never a
// king), attacks `target`. A slider does when it is the first piece on its
// line from the target, read from its colour's word of the target.
bool attacksSquare(const Board& board, int piece, Square at, Square target) {
  switch (piece & ~1) {  // the kind, as its white piece code
    case WHITE_PAWN: return isPawnCaptureStep(colourOf(piece), SquareRelation[at][target]);
    case WHITE_KNIGHT: return relationKind(SquareRelation[at][target]) == RELATION_KNIGHT;
    default: {
      uint8_t towardPiece = SquareRelation[target][at];
      return relationKind(towardPiece) == RELATION_LINE &&
             sliderField(board.attacks.word[target][colourOf(piece)], relationDirection(towardPiece)) ==
                 relationDistance(towardPiece);
    }
  }
}

// Taking the victim lifts its threats on the hanging pieces of the side to
// move: a slice of the value of each one it attacks, the mover left out.
int threatRelief(const OrderingPosition& position, int victim, Square victimSquare, Square from) {
  int relief = 0;
  for (uint64_t threatened = position.hanging & ~squareBit(from); threatened; threatened &= threatened - 1) {
    Square s = std::countr_zero(threatened);
    if (attacksSquare(position.board, victim, victimSquare, s)) relief += valueSlice(position.board.squares[s]);
  }
  return relief;
}

int captureKillerBonus(const SearchPly& ply, Move move) {
  if (move == ply.captureKiller1) return CAPTURE_KILLER_1_BONUS;
  if (move == ply.captureKiller2) return CAPTURE_KILLER_2_BONUS;
  return 0;
}

int32_t enPassantScore(const SearchPly& ply, const OrderingPosition& position, Move move) {
  int mover = position.board.squares[moveFrom(move)];
  int value = mvvLva(mover, pawnOf(position.side ^ 1));
  if (isHanging(position, moveFrom(move))) value += HANGING_MOVER_BONUS;
  return (value + captureKillerBonus(ply, move)) * HEURISTIC_SCALE;
}

int32_t captureScore(const SearchPly& ply, const OrderingPosition& position, Move move, int victim) {
  Square from = moveFrom(move);
  Square to = moveTo(move);
  int mover = position.board.squares[from];
  int value = PIECE_VALUE[movePromotion(move)] + mvvLva(mover, victim);
  if (!isPawn(mover) && enemyWord(position, to) != 0) {
    value -= valueSlice(mover);
    if (!supported(position, to)) value -= LONE_CAPTURER_PENALTY;
  }
  if (isHanging(position, from)) value += HANGING_MOVER_BONUS;
  if (position.enemyHanging & squareBit(to)) value += UNDEFENDED_VICTIM_BONUS;
  value += threatRelief(position, victim, to, from);
  return (value + captureKillerBonus(ply, move)) * HEURISTIC_SCALE;
}

// Killers of the same side two plies above; none for the first two plies.
int grandparentKillerBonus(const SearchPly& ply, Move move) {
  const SearchPly* above = ply.prev != nullptr ? ply.prev->prev : nullptr;
  if (above == nullptr) return 0;
  int bonus = 0;
  if (move == above->killer1) bonus += GRANDPARENT_KILLER_1_BONUS;
  if (move == above->killer2) bonus += GRANDPARENT_KILLER_2_BONUS;
  return bonus;
}

int32_t quietScore(const SearchPly& ply, const OrderingPosition& position, Move move) {
  if (move == ply.killer1) return KILLER_1_SCORE;
  if (move == ply.killer2) return KILLER_2_SCORE;
  int mover = position.board.squares[moveFrom(move)];
  int value = PIECE_VALUE[movePromotion(move)] + quietSafety(position, move) + grandparentKillerBonus(ply, move);
  return value * HEURISTIC_SCALE + int32_t(historyTable.score(mover, moveTo(move)));
}

}  // namespace

int mvvLva(int attackerPiece, int victimPiece) {
  int victimValue = (victimPiece & ~1) == WHITE_KING ? MVV_LVA_KING_VALUE : PIECE_VALUE[victimPiece];
  return victimValue - MVV_LVA_ATTACKER_STEP * (attackerPiece >> 1);
}

OrderingPosition::OrderingPosition(const Board& board)
    : board(board),
      side(board.sideToMove()),
      hanging(hangingPieces(board, side)),
      enemyHanging(hangingPieces(board, side ^ 1)) {}

int32_t heuristicScore(const SearchPly& ply, const OrderingPosition& position, Move move) {
  if (isEnPassantCapture(position.board, move)) return enPassantScore(ply, position, move);
  int victim = position.board.squares[moveTo(move)];
  if (victim != EMPTY) return captureScore(ply, position, move, victim);
  return quietScore(ply, position, move);
}

int32_t rootScore(const SearchPly& ply, const OrderingPosition& position, Move move) {
  int captured = capturedPieceOf(position.board, move);
  if (captured != EMPTY) return mvvLva(position.board.squares[moveFrom(move)], captured);
  if (move == ply.killer1) return ROOT_KILLER_1_SCORE;
  if (move == ply.killer2) return ROOT_KILLER_2_SCORE;
  return quietSafety(position, move);
}
