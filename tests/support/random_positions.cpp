/*
 * Produces reproducible positions by playing uniformly random legal moves from the start position
 * with a seeded Mersenne Twister. The board after every move is kept. randomSamples labels those
 * boards with random scores and results.
 */
#include "support/random_positions.h"

#include <random>

#include "board/make_move.h"
#include "board/movegen.h"

namespace {

constexpr int MAX_GAME_PLIES = 80;

}  // namespace

std::vector<Board> randomPositions(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<Board> positions;
  Board board;
  board.setFen(START_FEN);
  int plies = 0;
  // Each ply played adds exactly one board and a restart adds none, so exactly count boards are
  // returned. None are returned for a count of zero or less.
  while (int(positions.size()) < count) {
    MoveList list;
    list.count = 0;
    generateMoves(board, list);
    // A position with no legal moves, or the ply limit, starts a new game from the start position.
    if (list.count == 0 || plies == MAX_GAME_PLIES) {
      board.setFen(START_FEN);
      plies = 0;
      continue;
    }
    // The move index is the draw modulo the move count: with 20 moves, a draw of 45 plays index 5.
    Move move = list.moves[random() % list.count];
    makeMove(board, board.squares[moveFrom(move)], move);
    ++plies;
    positions.push_back(board);
  }
  return positions;
}

std::vector<TrainingSample> randomSamples(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> score(-600, 600);
  std::vector<TrainingSample> samples;
  // The positions come from their own generator with the same seed, separate from the score and
  // result draws made here.
  for (const Board& board : randomPositions(count, seed)) {
    // The result is 0, 0.5 or 1, from random() % 3 divided by 2.
    samples.push_back(sampleOf(board, score(random), float(random() % 3) / 2.0f));
  }
  return samples;
}
