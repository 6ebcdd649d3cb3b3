#pragma once

#include <cstdint>

#include "board/types.h"

// One precomputed move of a piece kind from an origin square. The lists are
// walked from the head for the origin square: after an empty target go on with
// `next`, after an occupied one with `nextRay`. Ray lists hold their rays
// nearest square first, and `nextRay` leads to the first node of the next
// non-empty ray (null on the last ray); on knight and king lists both pointers
// are the same, so every target is visited.
struct MoveNode {
  int32_t move;    // origin + 64 * target + 0xC000
  int32_t target;  // target square
  int32_t dir;     // direction origin -> target; -3 for knight nodes
  int32_t dist;    // ray nodes: steps from the origin, 1..7
  MoveNode* next;
  MoveNode* nextRay;
};

extern MoveNode* knightNodes[64];
extern MoveNode* kingNodes[64];
extern MoveNode* rookNodes[64];    // rays 0, 4, 6, 2
extern MoveNode* bishopNodes[64];  // rays 1, 3, 7, 5
extern MoveNode* queenNodes[64];   // a rook list followed by a bishop list
// Per piece code; pawns have no list (null).
extern MoveNode** pieceNodes[12];

// Builds every list and pieceNodes. The nodes live in one static pool, so a
// second call rebuilds the same lists in place.
void buildMoveNodeLists();
