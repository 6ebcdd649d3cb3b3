#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/castling.h"
#include "board/move_text.h"
#include "board/text_fields.h"
#include "board/zobrist.h"

namespace {

constexpr long MAX_FULLMOVE = 1000000;

// Reads the placement field, rank 8 first; missing ranks at the end stay
// empty. Refuses unknown characters, ranks that do not add up to exactly 8
// squares, more than 8 ranks, more pieces of one kind than a piece list holds
// and pawns on the first or last rank (checked before a piece is placed, as
// such a pawn would attack off the board).
bool readPlacement(Board& board, const std::string& placement) {
  int rank = 7;
  int file = 0;
  for (char c : placement) {
    if (c == '/') {
      if (file != 8 || rank == 0) return false;
      rank--;
      file = 0;
    } else if (c >= '0' && c <= '9') {
      file += c - '0';
      if (file > 8) return false;
    } else {
      int piece = pieceFromLetter(c);
      if (piece == EMPTY || file >= 8 || board.pieceList[piece].count >= PIECE_LIST_SIZE) return false;
      if (piece <= BLACK_PAWN && (rank == 0 || rank == 7)) return false;
      board.addPiece(piece, makeSquare(file, rank));
      file++;
    }
  }
  return file == 8;
}

// Beyond the notation itself, only material the generators handle soundly is
// accepted: one king per side and no more promoted pieces than missing pawns
// (which keeps the number of legal moves within a move list).
bool hasPlayableMaterial(const Board& board) {
  constexpr int ORIGINAL_COUNT[5] = {8, 2, 2, 2, 1};
  for (int colour = 0; colour < 2; colour++) {
    if (board.pieceList[kingOf(colour)].count != 1) return false;
    int promoted = 0;
    for (int kind = 1; kind < 5; kind++) {
      int extra = board.pieceList[2 * kind + colour].count - ORIGINAL_COUNT[kind];
      if (extra > 0) promoted += extra;
    }
    if (board.pieceList[pawnOf(colour)].count + promoted > 8) return false;
  }
  return true;
}

// The side that has just moved may not have left its king in check.
bool sideNotToMoveIsSafe(const Board& board) {
  int other = board.sideToMove() ^ 1;
  return board.attacks.word[board.kingSquare(other)][other ^ 1] == 0;
}

// A double push checks with the pushed pawn or uncovers a slider; it never
// leaves another pawn giving check.
bool anotherPawnChecks(const Board& board, Square pushedPawn) {
  int side = board.sideToMove();
  Square king = board.kingSquare(side);
  AttackWord checkers = board.attacks.word[king][side ^ 1];
  for (AttackWord flag : {PAWN_ATTACK_A_SIDE, PAWN_ATTACK_H_SIDE})
    if ((checkers & flag) && pawnAttackerSquare(king, side ^ 1, flag) != pushedPawn) return true;
  return false;
}

// An en-passant square counts only when a pawn of the side not to move can
// just have passed it: the square is empty, on the right rank, that pawn
// stands right in front of it and no other pawn gives check. Anything else
// reads as "-". Needs the attack table.
Square readEnPassant(const Board& board, const std::string& field) {
  Square s;
  if (!parseSquareText(field, s)) return NO_SQUARE;
  int side = board.sideToMove();
  Square pushedPawn = side == WHITE ? s - 1 : s + 1;
  bool rankFits = rankOf(s) == (side == WHITE ? 5 : 2);
  if (!rankFits || board.squares[s] != EMPTY || board.squares[pushedPawn] != pawnOf(side ^ 1)) return NO_SQUARE;
  return anotherPawnChecks(board, pushedPawn) ? NO_SQUARE : s;
}

// A castling right needs the king and the rook on their original squares.
void readCastling(Board& board, const std::string& field) {
  if (field == "-") return;
  for (const Castling& castling : CASTLINGS) {
    if (field.find(castling.letter) == std::string::npos) continue;
    if (board.squares[castling.kingFrom] != castlingKing(castling) || board.squares[castling.rookFrom] != castling.rook)
      continue;
    board.castleRights[castling.right] = 1;
    board.hash ^= ZobristKeys.castle[castling.right];
  }
}

long readNumber(const std::string& field, long limit) {
  long value = std::strtol(field.c_str(), nullptr, 10);
  if (value > limit) return limit;
  if (value < -limit) return -limit;
  return value;
}

}  // namespace

bool Board::setFen(const std::string& text) {
  std::vector<std::string> fields = splitAtSpaces(normaliseFenText(text));
  if (fields.size() < 4) return false;
  Board board;
  board.halfmoveClock = int16_t(readNumber(fields.size() > 4 ? fields[4] : "0", INT16_MAX));
  board.ply = int32_t(2 * readNumber(fields.size() > 5 ? fields[5] : "0", MAX_FULLMOVE) - 2);
  if (fields[1] == "b") {
    board.ply++;
    board.hash ^= ZobristKeys.side;
  }
  if (!readPlacement(board, fields[0]) || !hasPlayableMaterial(board)) return false;
  readCastling(board, fields[2]);
  if (board.pieceCount[WHITE] + board.pieceCount[BLACK] != 32 && (board.ply == 0 || board.ply == 1)) board.ply += 28;
  board.attacks.rebuild();
  board.updatePhase();
  if (!sideNotToMoveIsSafe(board)) return false;
  board.epSquare = readEnPassant(board, fields[3]);
  board.hash ^= ZobristKeys.epKey[board.epSquare];
  *this = board;
  return true;
}

std::string Board::toFen() const {
  std::string fen;
  for (int rank = 7; rank >= 0; rank--) {
    int emptyRun = 0;
    for (int file = 0; file < 8; file++) {
      int piece = squares[makeSquare(file, rank)];
      if (piece == EMPTY) {
        emptyRun++;
        continue;
      }
      if (emptyRun) fen += char('0' + emptyRun);
      emptyRun = 0;
      fen += PIECE_LETTERS[piece];
    }
    if (emptyRun) fen += char('0' + emptyRun);
    if (rank) fen += '/';
  }
  fen += sideToMove() == WHITE ? " w " : " b ";
  bool anyRight = false;
  for (const Castling& castling : CASTLINGS)
    if (castleRights[castling.right]) {
      fen += castling.letter;
      anyRight = true;
    }
  if (!anyRight) fen += '-';
  fen += ' ';
  fen += epSquare == NO_SQUARE ? std::string("-") : squareText(epSquare);
  // A FEN read without its move number leaves ply negative; it is written as move 1.
  int fullmove = ply < 0 ? 1 : ply / 2 + 1;
  fen += ' ' + std::to_string(halfmoveClock) + ' ' + std::to_string(fullmove) + ' ';
  return fen;
}
