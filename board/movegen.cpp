/*
 * Generates legal moves straight from the board, without making a move to test it. A move is kept
 * only when the pin relation to the own king, or for the king the attack table, allows it. In
 * check, generate returns the evasions. Otherwise it appends pawn moves, then knight and slider
 * moves, then king moves and, in full generation only, castling, in that order. The CAPTURES_ONLY
 * flag narrows each step to captures, en passant and queen promotions.
 */
#include "board/movegen.h"

#include "board/geometry.h"
#include "board/move_nodes.h"
#include "board/move_rules.h"

namespace {

bool holdsEnemy(const Board& board, Square s, int colour) {
  int piece = board.squares[s];
  return piece != EMPTY && colourOf(piece) != colour;
}

// Pawn moves of one pawn; captures only (with queen promotions) or all.
template <bool CAPTURES_ONLY>
void addPawnMoves(const Board& board, MoveList& list, Square from) {
  int colour = board.sideToMove();
  int forward = colour == WHITE ? 1 : -1;
  // Squares are file-major, so a diagonal step changes the square by 8 for the file, plus or minus
  // 1 for the rank. A white pawn on e4 (35) captures towards d5 at 28 and f5 at 44.
  Square aSide = colour == WHITE ? from - 7 : from - 9;
  Square hSide = colour == WHITE ? from + 9 : from + 7;
  bool onSeventh = rankOf(from) == (colour == WHITE ? 6 : 1);
  bool onSecond = rankOf(from) == (colour == WHITE ? 1 : 6);
  // Computed once per pawn; each destination below is kept only when leavesPinLine returns false
  // for it.
  uint8_t pin = pinRelation(board, board.kingSquare(colour), from);
  const uint8_t* squares = board.squares;

  if (CAPTURES_ONLY) {
    auto addTactical = [&](Square to) {
      if (!leavesPinLine(pin, from, to)) list.add(makeMoveWord(from, to, onSeventh ? WHITE_QUEEN : NO_PROMOTION));
    };
    // In the captures-only pass a push counts only when it promotes. Then, like a capture from the
    // seventh rank, it counts only as a queen promotion.
    if (onSeventh && squares[from + forward] == EMPTY) addTactical(from + forward);
    if (fileOf(from) != 0 && holdsEnemy(board, aSide, colour)) addTactical(aSide);
    if (fileOf(from) != 7 && holdsEnemy(board, hSide, colour)) addTactical(hSide);
  } else {
    auto add = [&](Square to) {
      if (!leavesPinLine(pin, from, to)) appendPawnMove(list, colour, from, to);
    };
    if (squares[from + forward] == EMPTY) {
      add(from + forward);
      if (onSecond && squares[from + 2 * forward] == EMPTY) add(from + 2 * forward);
    }
    if (fileOf(from) != 0 && holdsEnemy(board, aSide, colour)) add(aSide);
    if (fileOf(from) != 7 && holdsEnemy(board, hSide, colour)) add(hSide);
  }
  addEnPassant(board, list, from);
}

// Knight and slider moves of the side to move, each piece list walked from its
// last entry to the first.
template <bool CAPTURES_ONLY>
void addPieceMoves(const Board& board, MoveList& list) {
  int colour = board.sideToMove();
  Square king = board.kingSquare(colour);
  // Stepping by 2 from WHITE_KNIGHT + colour visits the knight, bishop, rook and queen codes of
  // the side to move; pawns and the king are handled elsewhere.
  for (int piece = WHITE_KNIGHT + colour; piece <= WHITE_QUEEN + colour; piece += 2) {
    const PieceList& pieces = board.pieceList[piece];
    for (int i = pieces.count - 1; i >= 0; i--) {
      Square from = pieces.square[i];
      uint8_t pin = pinRelation(board, king, from);
      // An empty target continues with next. An occupied target adds the move only for an enemy
      // piece and then jumps to nextRay instead of following next.
      for (const MoveNode* n = pieceNodes[piece][from]; n;) {
        int target = board.squares[n->target];
        if (target == EMPTY) {
          if (!CAPTURES_ONLY && !leavesPinLine(pin, from, n->target)) list.add(n->move);
          n = n->next;
          continue;
        }
        if (colourOf(target) != colour && !leavesPinLine(pin, from, n->target)) list.add(n->move);
        n = n->nextRay;
      }
    }
  }
}

template <bool CAPTURES_ONLY>
void addKingMoves(const Board& board, MoveList& list) {
  int colour = board.sideToMove();
  for (const MoveNode* n = kingNodes[board.kingSquare(colour)]; n; n = n->next) {
    int target = board.squares[n->target];
    bool allowed =
        CAPTURES_ONLY ? target != EMPTY && colourOf(target) != colour : target == EMPTY || colourOf(target) != colour;
    // King moves get no pin test; a destination is kept only when the opposing colour's attack
    // word on it is zero.
    if (allowed && board.attacks.word[n->target][colour ^ 1] == 0) list.add(n->move);
  }
}

void addCastling(const Board& board, MoveList& list) {
  int colour = board.sideToMove();
  int enemy = colour ^ 1;
  int backRank = colour == WHITE ? 0 : 7;
  Square b = makeSquare(1, backRank), c = makeSquare(2, backRank), d = makeSquare(3, backRank);
  Square e = makeSquare(4, backRank), f = makeSquare(5, backRank), g = makeSquare(6, backRank);
  const uint8_t* squares = board.squares;
  auto safe = [&](Square s) { return board.attacks.word[s][enemy] == 0; };

  // Queen-side castling needs b, c and d empty but only e, d and c unattacked, so b may be
  // attacked. Both castlings are encoded as the king's two-file step with no flag.
  if (board.castleRights[colour == WHITE ? WHITE_QUEEN_SIDE : BLACK_QUEEN_SIDE] && squares[b] == EMPTY &&
      squares[c] == EMPTY && squares[d] == EMPTY && safe(e) && safe(d) && safe(c))
    list.add(makeMoveWord(e, c));
  if (board.castleRights[colour == WHITE ? WHITE_KING_SIDE : BLACK_KING_SIDE] && squares[f] == EMPTY &&
      squares[g] == EMPTY && safe(e) && safe(f) && safe(g))
    list.add(makeMoveWord(e, g));
}

template <bool CAPTURES_ONLY>
void generate(const Board& board, MoveList& list) {
  if (board.inCheck()) {
    generateEvasions(board, list);
    return;
  }
  const PieceList& pawns = board.pieceList[pawnOf(board.sideToMove())];
  for (int i = pawns.count - 1; i >= 0; i--) addPawnMoves<CAPTURES_ONLY>(board, list, pawns.square[i]);
  addPieceMoves<CAPTURES_ONLY>(board, list);
  addKingMoves<CAPTURES_ONLY>(board, list);
  if (!CAPTURES_ONLY) addCastling(board, list);
}

}  // namespace

void generateMoves(const Board& board, MoveList& list) { generate<false>(board, list); }

void generateCaptures(const Board& board, MoveList& list) { generate<true>(board, list); }

int countLegalMoves(const Board& board) {
  MoveList list;
  list.count = 0;
  generateMoves(board, list);
  return list.count;
}

bool isLegalMove(const Board& board, Move move) {
  MoveList list;
  list.count = 0;
  generateMoves(board, list);
  for (int i = 0; i < list.count; i++)
    if (list.moves[i] == move) return true;
  return false;
}
