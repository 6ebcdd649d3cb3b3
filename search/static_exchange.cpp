#include "search/static_exchange.h"

#include <algorithm>

#include "board/attack_table.h"
#include "board/geometry.h"

namespace {

// Every capturer of a sequence is a different piece other than the mover, and
// a board holds at most 32 pieces, so no sequence is longer than 31.
constexpr int MAX_EXCHANGE_CAPTURES = 32;

// The pieces that can still capture on `target`, one AttackWord per colour.
// They start as the table's words of the target and lose each piece that has
// captured; a slider hidden behind a piece that left its line is added at its
// full distance from the target.
struct ExchangeAttackers {
  const Board& board;
  Square target;
  AttackWord word[2];
};

// The piece `distance` steps from the target in direction d has left the line:
// whichever slider stands next beyond it on that line now reaches the target.
void addXRay(ExchangeAttackers& attackers, Square vacated, int d, int distance) {
  for (int colour = 0; colour < 2; colour++) {
    int beyond = sliderField(attackers.board.attacks.word[vacated][colour], d);
    if (beyond != 0) attackers.word[colour] = withSliderField(attackers.word[colour], d, distance + beyond);
  }
}

void removePawn(ExchangeAttackers& attackers, int colour, AttackWord pawnFlag) {
  attackers.word[colour] &= ~pawnFlag;
  Square pawn = pawnAttackerSquare(attackers.target, colour, pawnFlag);
  addXRay(attackers, pawn, relationDirection(SquareRelation[attackers.target][pawn]), 1);
}

void removeSlider(ExchangeAttackers& attackers, int colour, int d) {
  int distance = sliderField(attackers.word[colour], d);
  attackers.word[colour] = withSliderField(attackers.word[colour], d, 0);
  addXRay(attackers, RaySquares[attackers.target][d][distance], d, distance);
}

// The moving piece stands on the target now: it is the first piece to be
// captured there, no longer one of the capturers. A straight pawn push never
// attacked the target and removes nothing.
void removeMover(ExchangeAttackers& attackers, int mover, Square from) {
  int colour = colourOf(mover);
  switch (mover & ~1) {  // the kind, as its white piece code
    case WHITE_PAWN:
      if (fileOf(from) < fileOf(attackers.target)) removePawn(attackers, colour, PAWN_ATTACK_A_SIDE);
      else if (fileOf(from) > fileOf(attackers.target)) removePawn(attackers, colour, PAWN_ATTACK_H_SIDE);
      break;
    case WHITE_KNIGHT: attackers.word[colour] -= ONE_KNIGHT; break;
    case WHITE_KING: attackers.word[colour] &= ~KING_ATTACK; break;
    default: removeSlider(attackers, colour, relationDirection(SquareRelation[attackers.target][from])); break;
  }
}

// The direction of `colour`'s cheapest slider: the lowest piece code, the
// lowest direction among equals. The word must hold a slider.
int cheapestSliderDirection(const ExchangeAttackers& attackers, int colour) {
  int bestDirection = 0;
  int bestPiece = EMPTY;
  for (int d = 0; d < 8; d++) {
    int distance = sliderField(attackers.word[colour], d);
    if (distance == 0) continue;
    int piece = attackers.board.squares[RaySquares[attackers.target][d][distance]];
    if (piece < bestPiece) {
      bestPiece = piece;
      bestDirection = d;
    }
  }
  return bestDirection;
}

// Takes `colour`'s least valuable capturer off its word and returns its piece
// code: a pawn (a-side before h-side), a knight, the cheapest slider, and the
// king only when the other side has nothing left to capture it with. EMPTY
// when the colour cannot capture.
int takeLeastValuableAttacker(ExchangeAttackers& attackers, int colour) {
  AttackWord word = attackers.word[colour];
  if (word & PAWN_ATTACK_A_SIDE) {
    removePawn(attackers, colour, PAWN_ATTACK_A_SIDE);
    return pawnOf(colour);
  }
  if (word & PAWN_ATTACK_H_SIDE) {
    removePawn(attackers, colour, PAWN_ATTACK_H_SIDE);
    return pawnOf(colour);
  }
  if (word >> KNIGHT_COUNT_SHIFT) {
    attackers.word[colour] -= ONE_KNIGHT;
    return WHITE_KNIGHT + colour;
  }
  if (word & SLIDER_MASK) {
    int d = cheapestSliderDirection(attackers, colour);
    int piece = attackers.board.squares[RaySquares[attackers.target][d][sliderField(word, d)]];
    removeSlider(attackers, colour, d);
    return piece;
  }
  if ((word & KING_ATTACK) && attackers.word[colour ^ 1] == 0) {
    attackers.word[colour] &= ~KING_ATTACK;
    return kingOf(colour);
  }
  return EMPTY;
}

// The minimax value of the capture sequence for the side that captures first.
// gains[k] is that side's running gain after capture k + 1: it takes the mover
// first and loses each of its own capturers after that. Folding from the end,
// the other side chooses at every even k whether to go on (min), the first
// side at every odd k (max).
int foldCaptures(int mover, const int* capturers, int count) {
  int gains[MAX_EXCHANGE_CAPTURES];
  gains[0] = PIECE_VALUE[mover];
  for (int k = 1; k < count; k++) {
    int taken = PIECE_VALUE[capturers[k - 1]];
    gains[k] = gains[k - 1] + (k % 2 == 1 ? -taken : taken);
  }
  int value = gains[count - 1];
  for (int k = count - 2; k >= 0; k--) value = k % 2 == 0 ? std::min(gains[k], value) : std::max(gains[k], value);
  return value;
}

}  // namespace

int staticExchange(const Board& board, Move move) {
  Square from = moveFrom(move);
  Square to = moveTo(move);
  int mover = board.squares[from];
  int victimValue = PIECE_VALUE[board.squares[to]];

  ExchangeAttackers attackers{board, to, {board.attacks.word[to][WHITE], board.attacks.word[to][BLACK]}};
  removeMover(attackers, mover, from);

  int capturers[MAX_EXCHANGE_CAPTURES];
  int count = 0;
  for (int side = colourOf(mover) ^ 1; count < MAX_EXCHANGE_CAPTURES; side ^= 1) {
    int capturer = takeLeastValuableAttacker(attackers, side);
    if (capturer == EMPTY) break;
    capturers[count++] = capturer;
  }
  if (count == 0) return victimValue;
  // The opponent does not start an exchange that loses.
  return victimValue - std::max(0, foldCaptures(mover, capturers, count));
}
