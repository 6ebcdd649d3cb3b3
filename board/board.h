#pragma once

#include <cstdint>
#include <string>

#include "board/attack_table.h"
#include "board/types.h"

// At most 10 pieces of one kind can stand on the board: two knights, bishops
// or rooks plus eight promoted ones. setFen accepts no more promoted pieces
// than missing pawns, and moves keep that true, so a list never overflows.
constexpr int PIECE_LIST_SIZE = 10;

// The squares of one kind of piece; the first `count` entries are valid.
// Entries are appended at the end; a piece that moves keeps its entry (the
// square is replaced in place); a removed piece's entry is overwritten by the
// last one. Generators walk the list from the last entry to the first, so this
// order decides the order of generated moves.
struct PieceList {
  uint8_t square[PIECE_LIST_SIZE];
  uint8_t count;
};

// Castling right indexes into Board::castleRights.
constexpr int WHITE_QUEEN_SIDE = 0;
constexpr int BLACK_QUEEN_SIDE = 1;
constexpr int WHITE_KING_SIDE = 2;
constexpr int BLACK_KING_SIDE = 3;

// The position record. It holds the position several times over and every
// form agrees at all times (after construction plus a successful setFen, and
// after every makeMove):
//  - squares[s] == p (p < 12) exactly when s is among the first
//    pieceList[p].count entries of pieceList[p];
//  - occupied[c] / pawns[c] have bit s set exactly for c's pieces / pawns;
//  - material[c] and pieceCount[c] are the sums over c's pieces;
//  - hash is the XOR of the piece-square keys, the side key when ply is odd,
//    the key of each castling right held and epKey[epSquare] (epKey[64] when
//    there is none); pawnKingHash the piece-square keys of pawns and kings;
//  - phase == PHASE[min(non-pawn men, 16)];
//  - attacks agrees with squares;
//  - each side has exactly one king, at pieceList[king].square[0];
//  - the side to move is in check exactly when the other colour's attack
//    word on its king is non-zero.
// The record is one block: saving and restoring a position is a block copy.
// Copies keep their own attack-table owner pointer, so a copy assigned back
// into the Board it was taken from stays attached to that Board.
struct Board {
  uint64_t hash;
  uint64_t pawnKingHash;
  int16_t material[2];
  uint8_t castleRights[4];
  uint8_t squares[64];
  uint64_t occupied[2];
  uint64_t pawns[2];
  PieceList pieceList[12];
  int32_t pieceCount[2];
  AttackTable attacks;
  int32_t epSquare;
  int32_t ply;  // the side to move is ply & 1
  int16_t halfmoveClock;
  uint8_t phase;  // 0 opening, 1 middlegame, 2 early endgame, 3 endgame

  Board();
  Board(const Board& other);
  Board& operator=(const Board& other);

  // Sets the position from FEN text; false leaves the Board unchanged.
  bool setFen(const std::string& text);
  std::string toFen() const;

  int sideToMove() const { return ply & 1; }
  Square kingSquare(int colour) const { return pieceList[kingOf(colour)].square[0]; }
  bool inCheck() const {
    int side = sideToMove();
    return attacks.word[kingSquare(side)][side ^ 1] != 0;
  }

  // Low-level piece operations shared by FEN reading and makeMove; they keep
  // squares, bitboards, lists, counts, material, both hashes and the attack
  // table in step, but not the phase.
  void addPiece(int piece, Square s);
  void takePiece(Square s);
  void movePiece(Square from, Square to);
  void updatePhase();
  void clearCastleRight(int right);

  int countOf(int piece) const { return pieceList[piece].count; }
};

// Phase by the number of men other than pawns (kings included), capped at 16.
constexpr uint8_t PHASE[17] = {3, 3, 3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 1, 1, 0, 0, 0};

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Builds the move-node lists and draws the hash keys from the fixed seed; the
// board layer needs both before the first position is set.
void initBoardTables();
