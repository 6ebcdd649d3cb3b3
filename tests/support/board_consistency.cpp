/*
 * Recomputes every derived part of a Board from its square array and compares it with what the
 * board holds. boardInconsistency runs four checks in a fixed order and returns the first
 * non-empty message. Later checks lean on what earlier ones proved: checkSums reads piece-list
 * counts, and checkRules looks up each side's king square. checkAttackTable rebuilds the attack
 * table on a copy, so the board under test is never changed.
 */
#include "support/board_consistency.h"

#include <cstdint>

#include "board/castling.h"
#include "board/zobrist.h"

namespace {

std::string checkPieceLists(const Board& board) {
  // Counts how many list entries name each square; the final loop rejects a square listed twice,
  // or one occupied but listed nowhere.
  int seen[64] = {};
  for (int piece = 0; piece < 12; piece++) {
    const PieceList& list = board.pieceList[piece];
    // Checking the count before the loop keeps the reads inside the list's fixed array.
    if (list.count > PIECE_LIST_SIZE) return "piece list overflow";
    for (int i = 0; i < list.count; i++) {
      int s = list.square[i];
      if (s > 63 || board.squares[s] != piece) return "piece list entry disagrees with squares";
      seen[s]++;
    }
  }
  for (int s = 0; s < 64; s++)
    if ((board.squares[s] != EMPTY) != (seen[s] == 1)) return "square missing from piece lists";
  return "";
}

std::string checkSums(const Board& board) {
  uint64_t occupied[2] = {}, pawns[2] = {};
  int material[2] = {}, count[2] = {};
  uint64_t hash = 0, pawnKingHash = 0;
  for (int s = 0; s < 64; s++) {
    int piece = board.squares[s];
    if (piece == EMPTY) continue;
    // Codes above EMPTY are refused, so every piece code past this point is below EMPTY.
    if (piece > EMPTY) return "bad piece code";
    int colour = colourOf(piece);
    occupied[colour] |= uint64_t(1) << s;
    // Pawn codes are at or below BLACK_PAWN and king codes at or above WHITE_KING, which the
    // pawn-king hash below also relies on.
    if (piece <= BLACK_PAWN) pawns[colour] |= uint64_t(1) << s;
    material[colour] += PIECE_VALUE[piece];
    count[colour]++;
    hash ^= ZobristKeys.pieceSquare[piece][s];
    if (piece <= BLACK_PAWN || piece >= WHITE_KING) pawnKingHash ^= ZobristKeys.pieceSquare[piece][s];
  }
  // An odd ply means the side key is part of the hash.
  if (board.ply & 1) hash ^= ZobristKeys.side;
  for (int right = 0; right < 4; right++)
    if (board.castleRights[right]) hash ^= ZobristKeys.castle[right];
  // epKey is indexed by NO_SQUARE as well, so a position without an en-passant square still XORs a
  // key; the range check keeps that index valid.
  if (board.epSquare < 0 || board.epSquare > NO_SQUARE) return "en-passant square out of range";
  hash ^= ZobristKeys.epKey[board.epSquare];
  for (int c = 0; c < 2; c++) {
    if (occupied[c] != board.occupied[c]) return "occupied bitboard";
    if (pawns[c] != board.pawns[c]) return "pawn bitboard";
    if (material[c] != board.material[c]) return "material";
    if (count[c] != board.pieceCount[c]) return "piece count";
  }
  if (hash != board.hash) return "hash";
  if (pawnKingHash != board.pawnKingHash) return "pawn-king hash";
  // Counts kings and pieces but not pawns, capped at 16 for the PHASE index; the starting position
  // gives 32 - 16 = 16.
  int men = count[0] + count[1] - board.pieceList[WHITE_PAWN].count - board.pieceList[BLACK_PAWN].count;
  if (board.phase != PHASE[men < 16 ? men : 16]) return "phase";
  return "";
}

std::string checkRules(const Board& board) {
  for (int c = 0; c < 2; c++)
    if (board.pieceList[kingOf(c)].count != 1) return "not one king per side";
  for (const Castling& castling : CASTLINGS)
    if (board.castleRights[castling.right] && (board.squares[castling.kingFrom] != castlingKing(castling) ||
                                               board.squares[castling.rookFrom] != castling.rook))
      return "castling right without king and rook";
  // Only exactly 1 may stand for a right, because the king-and-rook test above accepts any
  // non-zero value.
  if (board.castleRights[0] > 1 || board.castleRights[1] > 1 || board.castleRights[2] > 1 || board.castleRights[3] > 1)
    return "castling flag not 0/1";
  int other = board.sideToMove() ^ 1;
  // A nonzero attack word on that side's king square from the side to move means the last move
  // left its own king in check.
  if (board.attacks.word[board.kingSquare(other)][other ^ 1] != 0) return "side not to move is in check";
  return "";
}

std::string checkAttackTable(const Board& board) {
  // The table must point back at this very board, not at a copy it came from.
  if (board.attacks.board != &board) return "attack table owner";
  Board fresh = board;
  fresh.attacks.rebuild();
  for (int s = 0; s < 64; s++)
    for (int c = 0; c < 2; c++)
      if (fresh.attacks.word[s][c] != board.attacks.word[s][c])
        return "attack word of square " + std::to_string(s) + " colour " + std::to_string(c);
  for (int c = 0; c < 2; c++)
    if (fresh.attacks.attacked[c] != board.attacks.attacked[c]) return "attacked bitboard";
  return "";
}

}  // namespace

std::string boardInconsistency(const Board& board) {
  // The order matters: the first failing check hides the rest.
  for (auto check : {checkPieceLists, checkSums, checkRules, checkAttackTable}) {
    std::string problem = check(board);
    if (!problem.empty()) return problem;
  }
  return "";
}
