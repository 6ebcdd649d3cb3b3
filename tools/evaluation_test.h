#pragma once

#include <string>

class Engine;

// The "evaltest" command: for every line of the file (a position, ';' and a
// name) prints the line and evaluates the position statically from the side
// to move's view, then prints a table of the names and scores in pawns, all
// on standard output. A line without ';' is reported and passed over; so is
// a line whose position does not read (on standard error). The root position
// is the last one evaluated afterwards. The caller has stopped the search and
// holds the engine's searchLock.
void evaluationTest(Engine& engine, const std::string& path);
