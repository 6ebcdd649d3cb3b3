#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/game_history.h"
#include "board/move_list.h"
#include "board/types.h"
#include "search/principal_variation.h"

class Engine;
struct TTSlot;

constexpr int MAX_PLY = 60;

// Bit of SearchPly::flags: the null-move search found that the opponent mates
// if the side to move passes.
constexpr int32_t MATE_THREAT_FLAG = 1;

// movedPiece of a null move; never used as a table index.
constexpr uint8_t NULL_MOVE_PIECE = 64;

// What the search counts at one ply. Every counter is reset at the start of
// each search and summed over all plies by the reports; they are 64 bits wide
// so long analyses cannot wrap them.
struct SearchCounters {
  uint64_t nodes;          // moves made at this ply (main, root and quiescence search)
  uint64_t qNodes;         // moves made by the quiescence search
  uint64_t nullMoveNodes;  // main-search nodes entered right after a null move
  uint64_t failHighs;
  uint64_t failHighsFirst;
  double betaEfficiency;  // sum of 1 / (moves searched before the cutoff + 1)
  uint64_t ttHits, ttMisses, tbHits;
  uint64_t resultCount[5];  // main-search nodes ended with nodeType 1..4
  uint64_t zeroWindowSearches;
  uint64_t researches;
  uint64_t evalCalls;  // evaluatePosition calls at this ply
  uint64_t fullEvals;  // of those, the ones that asked the network
  uint64_t scoredMoves;
  uint64_t unscoredMoves;
  uint64_t checkExtensions;
};

// One ply of the search stack; the Engine holds MAX_PLY of them and ply p
// always uses record p. `board` is the engine's root Board, the same for
// every ply: moves are made on it and taken back through the GameHistory.
// The inherited PrincipalVariation is the best line found from this node;
// ply 0's line is the engine's current result.
//
// currentMove, movedPiece and capturedPiece describe the move being searched
// from this ply; the network step and the child's extension rules read them.
struct SearchPly : PrincipalVariation, SearchCounters {
  Engine* engine;
  GameHistory* gameHistory;
  Move killer1, killer2;                // quiet moves that caused cutoffs at this ply
  Move captureKiller1, captureKiller2;  // captures that caused cutoffs at this ply
  TTSlot* ttSlot;                       // slot found by the table probe, or null
  Move hashMove1, hashMove2;            // moves of table slots 0 and 1
  int32_t flags;                        // MATE_THREAT_FLAG
  Board* board;
  SearchPly* prev;  // null for ply 0
  SearchPly* next;  // null for the last ply
  int32_t ply;      // 0..MAX_PLY-1
  int32_t depth;    // remaining depth in 1/64 ply
  int32_t alpha, beta;
  int32_t staticEval;
  int32_t extension;  // extension granted to this node, 1/64 ply
  MoveList moves;
  int32_t moveScore;  // ordering score of the move being searched
  int32_t movesSearched;
  Move currentMove;       // NULL_MOVE during a null move
  uint8_t movedPiece;     // NULL_MOVE_PIECE for a null move
  uint8_t capturedPiece;  // EMPTY when nothing is captured
  Move pvMove;            // the previous iteration's principal-variation move at this ply, 0 if none
  uint8_t onPv;           // currentMove continues the previous iteration's principal variation
  int32_t nodeType;       // a Bound: 1 none raised alpha, 2 cutoff, 3 exact, 4 terminal
  int32_t materialClass;  // written by evaluatePosition
  int32_t materialScale;  // written by evaluatePosition
};
