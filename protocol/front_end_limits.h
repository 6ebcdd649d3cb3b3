#pragma once

#include <cstdint>
#include <limits>

// Bounds on the work a front end's commands may start. The program keeps the
// defaults, which bound nothing. A harness that feeds a front end arbitrary
// command streams sets them so that every command ends quickly and no command
// touches a file:
//  - maxSearchDepth caps the last iteration of every search the front end
//    starts (also the ponder search the engine starts after its own move),
//    whatever "go depth" or "sd" asked for;
//  - maxPerftDepth caps the depth of "perft";
//  - maxTableMegabytes caps the Hash and the tablebase cache set by options;
//  - fileCommands off ignores the commands that read or write named files or
//    run the long tools: the benchmark ("tests"), "solve", "evaltest",
//    "nnue --epd", the tablebase path option, and learning from a finished
//    game (which rewrites the learn book).
struct FrontEndLimits {
  static constexpr int32_t UNBOUNDED = std::numeric_limits<int32_t>::max();

  int32_t maxSearchDepth = UNBOUNDED;
  int32_t maxPerftDepth = UNBOUNDED;
  int32_t maxTableMegabytes = UNBOUNDED;
  bool fileCommands = true;
};
