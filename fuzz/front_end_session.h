#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/front_end_limits.h"
#include "protocol/protocol.h"

// Runs command streams through a front end in this process, as its input
// loop would, with every command kept short: searches end after two plies,
// perft after two, the tables stay at one megabyte, and no command touches
// a file. Standard output goes to an in-memory file, so that what the front
// end wrote can be checked.

constexpr FrontEndLimits FUZZ_LIMITS = {
    .maxSearchDepth = 2, .maxPerftDepth = 2, .maxTableMegabytes = 1, .fileCommands = false};

// Once per process: the board tables, the shipped network, a one-megabyte
// transposition table and standard output captured.
void setUpFrontEndProcess();

// Sets every parameter to its default and empties the table, creates a front
// end, attaches the standard PV viewer as the input loop does, executes the
// lines until one ends the loop (an empty line as "\n", as the input loop
// reads it), ends the front end (and its search thread)
// and returns all it wrote to standard output.
std::string runCommands(const std::function<std::unique_ptr<Protocol>()>& createFrontEnd,
                        const std::vector<std::string>& lines);

// The output is a sequence of whole lines: empty or ending in "\n".
void checkWholeLines(const std::string& output);
