#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/types.h"

struct Engine;

constexpr int MAX_PLY = 60;

// One ply of the search stack; the Engine holds MAX_PLY of them and ply p
// always uses record p. `board` is the engine's root Board, the same for
// every ply: moves are made on it and taken back through the GameHistory.
struct SearchPly {
  Engine* engine;
  Board* board;
  int32_t ply;            // 0..MAX_PLY-1
  Move currentMove;       // the move being searched from this ply (NULL_MOVE during a null move)
  uint8_t movedPiece;     // piece code of currentMove (64 for a null move)
  uint8_t capturedPiece;  // piece code taken by currentMove, EMPTY when none
  uint32_t evalCalls;     // evaluatePosition calls at this ply
  uint32_t fullEvals;     // of those, the ones that asked the network
  int32_t materialClass;  // written by evaluatePosition
  int32_t materialScale;  // written by evaluatePosition
};
