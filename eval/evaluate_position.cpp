#include "eval/evaluate_position.h"

#include <algorithm>

#include "board/board.h"
#include "eval/nnue_network.h"
#include "search/engine.h"

namespace {

// The search scores repetitions and fifty-move draws -1; an evaluation that
// came out as -1 is returned as 0 so the two can never be confused.
constexpr int32_t SEARCH_DRAW_SCORE = -1;

// Without pawns, at most one minor piece in all cannot mate.
constexpr int DRAWN_MATERIAL_LIMIT = 499;
// The men of a king against king ending with one or two extra pieces.
constexpr int FEW_MEN = 4;
// Opposite bishops keep 2/8 of the score plus 1/8 per four pawns.
constexpr int OPPOSITE_BISHOPS_BASE_EIGHTHS = 2;
constexpr int PAWNS_PER_EXTRA_EIGHTH = 4;
constexpr int EIGHTHS_SHIFT = 3;

enum class Adjustment { NONE, CAP_FROM_ABOVE, CAP_FROM_BELOW, SCALE };

int countOf(const Board& board, int whitePiece, int colour) { return board.countOf(whitePiece + colour); }

int minorCount(const Board& board, int colour) {
  return countOf(board, WHITE_KNIGHT, colour) + countOf(board, WHITE_BISHOP, colour);
}

// King and exactly one bishop or one knight, nothing else.
bool hasLoneMinor(const Board& board, int colour) {
  return board.pieceCount[colour] == 2 &&
         (countOf(board, WHITE_BISHOP, colour) == 1 || countOf(board, WHITE_KNIGHT, colour) == 1);
}

int squareColour(Square s) { return (fileOf(s) + rankOf(s)) & 1; }

// Material that is scored 0 without asking the network: the class, or
// MATERIAL_CLASS_PLAIN when the network decides.
int32_t decidedMaterialClass(const Board& board) {
  int men = board.pieceCount[WHITE] + board.pieceCount[BLACK];
  if (men > FEW_MEN) return MATERIAL_CLASS_PLAIN;
  int pawns = board.countOf(WHITE_PAWN) + board.countOf(BLACK_PAWN);
  if (board.material[WHITE] + board.material[BLACK] <= DRAWN_MATERIAL_LIMIT && pawns == 0) {
    return MATERIAL_CLASS_DRAW;
  }
  if (men != FEW_MEN) return MATERIAL_CLASS_PLAIN;
  int bishops = board.countOf(WHITE_BISHOP) + board.countOf(BLACK_BISHOP);
  int knights = board.countOf(WHITE_KNIGHT) + board.countOf(BLACK_KNIGHT);
  if (board.material[WHITE] == board.material[BLACK] && bishops == 2) return MATERIAL_CLASS_DRAW;
  if (knights == 2) return MATERIAL_CLASS_DRAW;
  if (countOf(board, WHITE_ROOK, WHITE) == 1 && minorCount(board, BLACK) == 1) return MATERIAL_CLASS_ROOK_VS_MINOR;
  if (countOf(board, WHITE_ROOK, BLACK) == 1 && minorCount(board, WHITE) == 1) return MATERIAL_CLASS_ROOK_VS_MINOR;
  return MATERIAL_CLASS_PLAIN;
}

// Kings, one bishop each on squares of different colours, and pawns.
bool hasOppositeBishopsOnly(const Board& board) {
  int men = board.pieceCount[WHITE] + board.pieceCount[BLACK];
  int pawns = board.countOf(WHITE_PAWN) + board.countOf(BLACK_PAWN);
  if (men < FEW_MEN || men - pawns != FEW_MEN) return false;
  if (board.countOf(WHITE_BISHOP) != 1 || board.countOf(BLACK_BISHOP) != 1) return false;
  return squareColour(board.pieceList[WHITE_BISHOP].square[0]) != squareColour(board.pieceList[BLACK_BISHOP].square[0]);
}

void setMaterialClass(SearchPly& ply, int32_t materialClass, int32_t scale) {
  ply.materialClass = materialClass;
  ply.materialScale = scale;
}

// Chooses the adjustment of the network score. A lone minor piece of the
// opponent outranks one of the side to move, and both outrank opposite
// bishops.
Adjustment chooseAdjustment(const Board& board, SearchPly& ply) {
  int side = board.sideToMove();
  if (hasLoneMinor(board, side ^ 1)) {
    setMaterialClass(ply, MATERIAL_CLASS_OPPONENT_LONE_MINOR, 0);
    return Adjustment::CAP_FROM_BELOW;
  }
  if (hasLoneMinor(board, side)) {
    setMaterialClass(ply, MATERIAL_CLASS_MOVER_LONE_MINOR, 0);
    return Adjustment::CAP_FROM_ABOVE;
  }
  if (hasOppositeBishopsOnly(board)) {
    int pawns = board.countOf(WHITE_PAWN) + board.countOf(BLACK_PAWN);
    int scale = pawns / PAWNS_PER_EXTRA_EIGHTH + OPPOSITE_BISHOPS_BASE_EIGHTHS;
    setMaterialClass(ply, MATERIAL_CLASS_OPPOSITE_BISHOPS, scale);
    return Adjustment::SCALE;
  }
  return Adjustment::NONE;
}

int32_t adjust(int32_t score, Adjustment adjustment, int32_t scale) {
  switch (adjustment) {
    case Adjustment::CAP_FROM_ABOVE: return std::min(score, 0);
    case Adjustment::CAP_FROM_BELOW: return std::max(score, 0);
    case Adjustment::SCALE: return (score * scale) >> EIGHTHS_SHIFT;  // arithmetic: rounds down
    case Adjustment::NONE: break;
  }
  return score;
}

}  // namespace

int32_t evaluatePosition(SearchPly& ply) {
  const Board& board = *ply.board;
  ply.evalCalls++;
  ply.materialClass = MATERIAL_CLASS_PLAIN;
  int32_t decided = decidedMaterialClass(board);
  if (decided != MATERIAL_CLASS_PLAIN) {
    setMaterialClass(ply, decided, 0);
    return 0;
  }
  Adjustment adjustment = chooseAdjustment(board, ply);
  ply.fullEvals++;
  int32_t score = nnueNetwork.evaluate(ply.engine->accumulators[ply.ply], board.sideToMove());
  score = std::clamp(score, -EVALUATION_LIMIT, EVALUATION_LIMIT);
  score = adjust(score, adjustment, ply.materialScale);
  return score == SEARCH_DRAW_SCORE ? 0 : score;
}
