/*
 * Counts the leaves of the legal move tree by recursion and times the count against known totals.
 * countLeaves takes its list length at depth 1 instead of making those moves. After every move it
 * restores the Board from a copy, which leaves the caller's Board as it was.
 */
#include "board/perft.h"

#include <cstdio>

#include "board/clock.h"
#include "board/make_move.h"
#include "board/movegen.h"

// Each case gives a FEN, a depth and the expected leaf count.
const PerftCase BUILT_IN_PERFT_CHECKS[5] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"8/7p/5k2/5p2/p1p2P2/Pr1pPK2/1P1R3P/8 b - - 0 1", 6, 14084571},
    {"r3kb1r/pp2pppp/3q4/3Pn3/6b1/2N1BN2/PP3PPP/R2QKB1R w KQkq - 0 1", 4, 3667710},
    {"3rnr1k/pp3ppp/4b3/2p1qNP1/P2pPR2/1P1P2Q1/2P3BP/5RK1 w - - 0 1", 4, 1649524},
    {"8/1p6/p5R1/k7/Prpp4/K7/1NP5/8 w - - 0 1", 6, 3692355},
};

namespace {

// One move list per remaining depth; index 0 is never used.
MoveList perftLists[MAX_PERFT_DEPTH + 1];

uint64_t countLeaves(Board& board, int depth) {
  // The lists are indexed by remaining depth, so a recursive call never overwrites the list its
  // caller is still walking.
  MoveList& list = perftLists[depth];
  list.count = 0;
  generateMoves(board, list);
  if (depth == 1) return uint64_t(list.count);
  Board saved = board;
  uint64_t sum = 0;
  for (int i = 0; i < list.count; i++) {
    Move move = list.moves[i];
    makeMove(board, board.squares[moveFrom(move)], move);
    sum += countLeaves(board, depth - 1);
    board = saved;
  }
  return sum;
}

}  // namespace

uint64_t perft(Board& board, int depth) {
  if (depth < 1 || depth > MAX_PERFT_DEPTH) return 0;
  return countLeaves(board, depth);
}

bool perftCheck(Board& board, const std::string& fen, int depth, uint64_t expected) {
  int64_t start = nowMs();
  board.setFen(fen);
  uint64_t count = perft(board, depth);
  int64_t elapsed = nowMs() - start;
  std::fprintf(stderr, "%s\r\n", fen.c_str());
  std::fprintf(stderr, "perft(%d) = %d in %d ms ", depth, int(count), int(elapsed));
  bool matches = int32_t(count) == int32_t(expected);
  std::fputs(matches ? "OK\r\n" : "ERROR\r\n", stderr);
  return matches;
}
