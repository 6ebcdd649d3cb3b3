#pragma once

#include <cstdint>
#include <string>

#include "board/board.h"
#include "protocol/pv_listener.h"

class Engine;

// The moves a test names: up to MAX_EXPECTED_MOVES move words in the order of
// the test's text.
struct ExpectedMoves {
  static constexpr int MAX_EXPECTED_MOVES = 10;

  Move moves[MAX_EXPECTED_MOVES];
  int32_t count = 0;

  // Reads `text` word by word (words separated by single spaces) as standard
  // algebraic notation against `board` and appends every word that reads as a
  // legal move; words beyond the tenth move are ignored.
  void read(const std::string& text, const Board& board);
  bool contains(Move move) const;
};

// What the two solution listeners share: the moment the engine's line first
// met the test's condition in its current run of iterations.
//  - depth: the iteration depth at that moment, NOT_SOLVED while the
//    condition does not hold;
//  - timeMs: milliseconds from the time controller's start to that moment;
//  - nodes: nodes searched up to that moment.
// timeMs and nodes are meaningful only while depth is not NOT_SOLVED.
class SolutionWatch : public PVListener {
 public:
  static constexpr int32_t NOT_SOLVED = -1;

  explicit SolutionWatch(Engine& engine) : engine(&engine) {}

  int32_t timeMs = 0;
  uint64_t nodes = 0;
  Engine* engine;
  int32_t depth = NOT_SOLVED;

 protected:
  // Notes time, node count and depth of the current iteration.
  void noteSolution();
  // Ends the search: the engine's stop request, as the search runs on this
  // thread.
  void requestStop();
};

// Listener of a "bm" test: solved while the first move of the engine's line
// is one of the expected moves. Once the solution has held for two more
// iterations, and the search is at least at depth 5, it stops the search; a
// line that leaves the solution before that makes the test unsolved again,
// and a return is timed anew.
class SolutionListener : public SolutionWatch {
 public:
  using SolutionWatch::SolutionWatch;

  void newPV(const PrincipalVariation& pv, int32_t multiPv) override;

  ExpectedMoves moves;
};

// Listener of an "am" test: solved while the first move of the engine's line
// is none of the moves to avoid. It stops the search once more than twice the
// controller's time has passed and the search is more than two iterations
// past the solution.
class SolutionListenerAM : public SolutionWatch {
 public:
  using SolutionWatch::SolutionWatch;

  void newPV(const PrincipalVariation& pv, int32_t multiPv) override;

  ExpectedMoves avoid;
};
