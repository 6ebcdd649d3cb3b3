/*
 * Keeps, per square and colour, a packed word of who attacks that square. The word is updated
 * incrementally as pieces arrive and leave, and rebuilt from scratch after set-up. Leaper and pawn
 * attacks are toggled directly. A slider is stored as its distance back from the target, so
 * placing or removing any piece also cuts or extends the rays of sliders crossing that square.
 */
#include "board/attack_table.h"

#include <bit>

#include "board/board.h"
#include "board/geometry.h"
#include "board/move_nodes.h"

int attackerCount(AttackWord w) {
  // The shifts by one and two fold each slider field's upper bits onto its lowest bit, and the
  // masks keep the king and pawn flags from leaking into bits 22 and 23; popcount then counts each
  // non-zero field once. Example: distance 2 in field 5 sets bit 16, and the shift by one moves it
  // to bit 15.
  return std::popcount((((w >> 1) & 0x7FFFFF) | ((w >> 2) & 0x3FFFFF) | w) & ONE_BIT_PER_ATTACKER_FIELD) +
         int(w >> KNIGHT_COUNT_SHIFT);
}

// The highest set slider bit lies in field bit/3; for example, distance 1 in field 4 sets bit 12,
// giving direction 4.
int highestSliderDirection(AttackWord w) { return (31 - std::countl_zero(w & SLIDER_MASK)) / 3; }

namespace {

inline void setWord(AttackTable& table, Square s, int colour, AttackWord w) {
  table.word[s][colour] = w;
  if (w) table.attacked[colour] |= uint64_t(1) << s;
  else table.attacked[colour] &= ~(uint64_t(1) << s);
}

inline void setSliderField(AttackTable& table, Square s, int colour, int d, int distance) {
  setWord(table, s, colour, withSliderField(table.word[s][colour], d, distance));
}

// Pawn capture targets: the a-side target exists when the pawn is not on the
// a-file and is flagged with bit 26, the h-side one likewise with bit 25.
inline Square pawnTargetASide(int colour, Square s) { return colour == WHITE ? s - 7 : s - 9; }
inline Square pawnTargetHSide(int colour, Square s) { return colour == WHITE ? s + 9 : s + 7; }

// Adds (ADD) or takes away the attacks of a piece standing on s.
template <bool ADD>
void pieceAttacks(AttackTable& table, int piece, Square s) {
  int colour = colourOf(piece);
  const uint8_t* squares = table.board->squares;
  switch (piece >> 1) {
    case 0:  // pawn
      // The a-side target is flagged PAWN_ATTACK_H_SIDE because, seen from the target, the pawn
      // stands toward the h-file; an a-file pawn has no such target.
      if (fileOf(s) != 0) {
        Square t = pawnTargetASide(colour, s);
        AttackWord w = table.word[t][colour];
        setWord(table, t, colour, ADD ? w | PAWN_ATTACK_H_SIDE : w & ~PAWN_ATTACK_H_SIDE);
      }
      if (fileOf(s) != 7) {
        Square t = pawnTargetHSide(colour, s);
        AttackWord w = table.word[t][colour];
        setWord(table, t, colour, ADD ? w | PAWN_ATTACK_A_SIDE : w & ~PAWN_ATTACK_A_SIDE);
      }
      break;
    case 1:  // knight
      for (const MoveNode* n = knightNodes[s]; n; n = n->next) {
        AttackWord w = table.word[n->target][colour];
        setWord(table, n->target, colour, ADD ? w + ONE_KNIGHT : w - ONE_KNIGHT);
      }
      break;
    case 5:  // king
      for (const MoveNode* n = kingNodes[s]; n; n = n->next) {
        AttackWord w = table.word[n->target][colour];
        setWord(table, n->target, colour, ADD ? w | KING_ATTACK : w & ~KING_ATTACK);
      }
      break;
    default:  // bishop, rook, queen
      for (const MoveNode* n = pieceNodes[piece][s]; n;) {
        // The field indexed by the direction back to the slider gets the distance, or 0 when the
        // attacks are taken away.
        setSliderField(table, n->target, colour, oppositeDirection(n->dir), ADD ? n->dist : 0);
        // Empty squares continue the ray; the first occupied square is still attacked, and then
        // nextRay jumps to the next direction.
        n = squares[n->target] == EMPTY ? n->next : n->nextRay;
      }
      break;
  }
}

}  // namespace

void AttackTable::removePiece(int piece, Square s) {
  pieceAttacks<false>(*this, piece, s);
  // Rays that ran into s now run on past it, up to the next piece or the edge.
  const uint8_t* squares = board->squares;
  // Each slider field in s's own word is a ray that reached s, and it is extended one step farther
  // per square beyond s until a piece stops it. Example: a rook 2 away gives distance 3 on the
  // first square past s.
  for (int colour = 0; colour < 2; colour++) {
    AttackWord sliders = word[s][colour] & SLIDER_MASK;
    while (sliders) {
      int d = std::countr_zero(sliders) / 3;
      int distance = sliderField(sliders, d);
      sliders &= ~sliderFieldMask(d);
      int away = oppositeDirection(d);
      for (int k = 1; k <= RayLength[s][away]; k++) {
        Square t = RaySquares[s][away][k];
        setSliderField(*this, t, colour, d, distance + k);
        if (squares[t] != EMPTY) break;
      }
    }
  }
}

void AttackTable::placePiece(int piece, Square s) {
  // Rays that passed through s now stop at it.
  const uint8_t* squares = board->squares;
  // Each slider field of s is a ray that now ends at s, so the squares beyond s lose that field,
  // up to and including the first piece.
  for (int colour = 0; colour < 2; colour++) {
    AttackWord sliders = word[s][colour] & SLIDER_MASK;
    while (sliders) {
      int d = std::countr_zero(sliders) / 3;
      sliders &= ~sliderFieldMask(d);
      int away = oppositeDirection(d);
      for (int k = 1; k <= RayLength[s][away]; k++) {
        Square t = RaySquares[s][away][k];
        setSliderField(*this, t, colour, d, 0);
        if (squares[t] != EMPTY) break;
      }
    }
  }
  // This runs last because a slider placed in front of a friendly one writes the same field on the
  // squares beyond s, and the clearing above would wipe it.
  pieceAttacks<true>(*this, piece, s);
}

namespace {

// Records, for target square s, the first piece on each ray of the given list
// when it is a slider of a colour that moves along that line.
void recordFirstSliders(AttackTable& table, Square s, MoveNode* const* lists, int straight, int queen) {
  const uint8_t* squares = table.board->squares;
  // Only the first piece on each ray can be recorded; nextRay skips anything behind it.
  for (const MoveNode* n = lists[s]; n;) {
    int piece = squares[n->target];
    if (piece == EMPTY) {
      n = n->next;
      continue;
    }
    // Piece codes shifted right by one drop the colour bit, so one test covers both colours.
    if ((piece >> 1) == straight || (piece >> 1) == queen)
      table.word[s][colourOf(piece)] |= AttackWord(n->dist) << (3 * n->dir);
    n = n->nextRay;
  }
}

}  // namespace

void AttackTable::rebuild() {
  const Board& b = *board;
  for (auto& w : word) w[0] = w[1] = 0;
  attacked[0] = attacked[1] = 0;
  for (Square s = 0; s < 64; s++) {
    recordFirstSliders(*this, s, rookNodes, WHITE_ROOK >> 1, WHITE_QUEEN >> 1);
    recordFirstSliders(*this, s, bishopNodes, WHITE_BISHOP >> 1, WHITE_QUEEN >> 1);
    for (int colour = 0; colour < 2; colour++) {
      if (areNeighbours(s, b.kingSquare(colour))) word[s][colour] |= KING_ATTACK;
      const PieceList& knights = b.pieceList[WHITE_KNIGHT + colour];
      for (int i = 0; i < knights.count; i++)
        if (SquareRelation[s][knights.square[i]] == RELATION_KNIGHT) word[s][colour] += ONE_KNIGHT;
    }
    for (int colour = 0; colour < 2; colour++) {
      // A pawn attacks s only from the rank behind it, so white pawns never attack first-rank
      // squares and black pawns never eighth-rank squares; the file test rules out attackers
      // beyond the board's edge.
      bool pawnRankBehind = rankOf(s) != (colour == WHITE ? 0 : 7);
      for (AttackWord flag : {PAWN_ATTACK_H_SIDE, PAWN_ATTACK_A_SIDE}) {
        bool fileBeside = fileOf(s) != (flag == PAWN_ATTACK_H_SIDE ? 7 : 0);
        if (pawnRankBehind && fileBeside && b.squares[pawnAttackerSquare(s, colour, flag)] == pawnOf(colour))
          word[s][colour] |= flag;
      }
      // The bit is set only after all sources are in; the clear at the start means no bit needs
      // clearing here.
      if (word[s][colour]) attacked[colour] |= uint64_t(1) << s;
    }
  }
}
