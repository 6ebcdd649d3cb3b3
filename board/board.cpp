/*
 * Constructs, copies and edits the position record. Every piece edit updates all forms of the
 * position together and calls the attack table with the square in the state each call requires.
 * Copies are raw byte copies, after which the attack table's owner pointer is pointed back at the
 * new object.
 */
#include "board/board.h"

#include <cstring>

#include "board/geometry.h"
#include "board/move_nodes.h"
#include "board/zobrist.h"

Board::Board() {
  // Zeroing the whole block gives empty lists, bitboards, hashes and counts; only the squares and
  // the en-passant square need non-zero empty values.
  std::memset(static_cast<void*>(this), 0, sizeof(Board));
  for (uint8_t& s : squares) s = EMPTY;
  epSquare = NO_SQUARE;
  attacks.board = this;
}

Board::Board(const Board& other) { *this = other; }

Board& Board::operator=(const Board& other) {
  if (this == &other) return *this;
  std::memcpy(static_cast<void*>(this), &other, sizeof(Board));
  attacks.board = this;
  return *this;
}

namespace {

constexpr uint64_t bit(Square s) { return uint64_t(1) << s; }
constexpr bool inPawnKingHash(int piece) { return piece <= BLACK_PAWN || piece >= WHITE_KING; }

}  // namespace

void Board::addPiece(int piece, Square s) {
  int colour = colourOf(piece);
  // placePiece runs while squares[s] is still EMPTY, as it requires.
  attacks.placePiece(piece, s);
  squares[s] = uint8_t(piece);
  occupied[colour] |= bit(s);
  if (piece <= BLACK_PAWN) pawns[colour] |= bit(s);
  material[colour] = int16_t(material[colour] + PIECE_VALUE[piece]);
  pieceCount[colour]++;
  PieceList& list = pieceList[piece];
  list.square[list.count++] = uint8_t(s);
  hash ^= ZobristKeys.pieceSquare[piece][s];
  if (inPawnKingHash(piece)) pawnKingHash ^= ZobristKeys.pieceSquare[piece][s];
}

void Board::takePiece(Square s) {
  int piece = squares[s];
  int colour = colourOf(piece);
  // The square is cleared before removePiece is called further down, because that call needs it
  // EMPTY.
  squares[s] = EMPTY;
  occupied[colour] ^= bit(s);
  if (piece <= BLACK_PAWN) pawns[colour] ^= bit(s);
  material[colour] = int16_t(material[colour] - PIECE_VALUE[piece]);
  pieceCount[colour]--;
  PieceList& list = pieceList[piece];
  int i = 0;
  while (list.square[i] != s) i++;
  list.square[i] = list.square[--list.count];
  attacks.removePiece(piece, s);
  hash ^= ZobristKeys.pieceSquare[piece][s];
  if (inPawnKingHash(piece)) pawnKingHash ^= ZobristKeys.pieceSquare[piece][s];
}

void Board::movePiece(Square from, Square to) {
  int piece = squares[from];
  int colour = colourOf(piece);
  occupied[colour] ^= bit(from) | bit(to);
  if (piece <= BLACK_PAWN) pawns[colour] ^= bit(from) | bit(to);
  // The origin is emptied before removal and the target filled only after placement; the
  // destination must already be empty.
  squares[from] = EMPTY;
  attacks.removePiece(piece, from);
  attacks.placePiece(piece, to);
  squares[to] = uint8_t(piece);
  PieceList& list = pieceList[piece];
  int i = 0;
  while (list.square[i] != from) i++;
  list.square[i] = uint8_t(to);
  // XORing both keys together moves the piece in each hash with a single update.
  uint64_t keys = ZobristKeys.pieceSquare[piece][from] ^ ZobristKeys.pieceSquare[piece][to];
  hash ^= keys;
  if (inPawnKingHash(piece)) pawnKingHash ^= keys;
}

void Board::updatePhase() {
  int men = pieceCount[WHITE] + pieceCount[BLACK] - pieceList[WHITE_PAWN].count - pieceList[BLACK_PAWN].count;
  // Kings count as men here; for example, two kings, two queens and four rooks make 8, which gives
  // phase 2.
  phase = PHASE[men < 16 ? men : 16];
}

void Board::clearCastleRight(int right) {
  // Clearing a right that is already gone does nothing, so its key is never XORed into the hash
  // twice.
  if (!castleRights[right]) return;
  castleRights[right] = 0;
  hash ^= ZobristKeys.castle[right];
}

void initBoardTables() {
  buildGeometryTables();
  buildMoveNodeLists();
  // A fixed seed gives the same Zobrist keys on every run.
  Mt19937 generator(ZOBRIST_SEED);
  drawZobristKeys(generator);
}
