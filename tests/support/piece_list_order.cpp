/*
 * Predicts each piece kind's list after a move and compares it with the actual list. The
 * prediction starts from the list before the move and applies the squares that kind lost and
 * gained. Those changes come from the square arrays; the list rules decide the order.
 */
#include "support/piece_list_order.h"

#include <algorithm>
#include <vector>

#include "board/move_text.h"

namespace {

// The squares one kind of piece left and reached during a move.
struct SquareChanges {
  std::vector<uint8_t> lost;
  std::vector<uint8_t> gained;
};

// Squares are scanned in index order over all 64, so several changes would appear in ascending
// square order.
SquareChanges changesOf(int piece, const Board& before, const Board& after) {
  SquareChanges changes;
  for (Square s = 0; s < 64; s++) {
    bool was = before.squares[s] == piece;
    bool is = after.squares[s] == piece;
    if (was && !is) changes.lost.push_back(uint8_t(s));
    if (is && !was) changes.gained.push_back(uint8_t(s));
  }
  return changes;
}

std::vector<uint8_t> entriesOf(const PieceList& list) { return {list.square, list.square + list.count}; }

std::string squaresText(const std::vector<uint8_t>& squares) {
  std::string text;
  for (uint8_t s : squares) {
    if (!text.empty()) text += ' ';
    text += squareText(s);
  }
  return text;
}

}  // namespace

std::string pieceListOrderProblem(const Board& before, const Board& after) {
  // Piece codes are checked from 0 up to EMPTY, and the first problem found is returned.
  for (int piece = 0; piece < EMPTY; piece++) {
    std::string name(1, PIECE_LETTERS[piece]);
    SquareChanges changes = changesOf(piece, before, after);
    // One move changes each kind by at most one lost and one gained square; more than that is
    // reported instead of predicted.
    if (changes.lost.size() > 1 || changes.gained.size() > 1) return "more than one change of piece " + name;
    std::vector<uint8_t> expected = entriesOf(before.pieceList[piece]);
    if (!changes.lost.empty()) {
      auto entry = std::find(expected.begin(), expected.end(), changes.lost[0]);
      if (entry == expected.end()) return "piece " + name + " left a square its list did not hold";
      if (changes.gained.empty()) {
        *entry = expected.back();
        expected.pop_back();
      } else {
        *entry = changes.gained[0];
      }
    } else if (!changes.gained.empty()) {
      // A piece that only appears, such as one created by promotion, is appended at the end.
      expected.push_back(changes.gained[0]);
    }
    std::vector<uint8_t> actual = entriesOf(after.pieceList[piece]);
    if (actual != expected) {
      return "piece list of " + name + " is \"" + squaresText(actual) + "\", expected \"" + squaresText(expected) +
             "\"";
    }
  }
  // An empty text means every list matched its prediction.
  return "";
}

std::string pieceListText(const PieceList& list) { return squaresText(entriesOf(list)); }
