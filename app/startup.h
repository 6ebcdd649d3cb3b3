#pragma once

// The front end or mode the command line selects: exactly one argument
// "-xboard" or "-profile" chooses those; anything else means UCI.
enum class StartMode { UCI, XBOARD, PROFILE };

StartMode startModeFromArguments(int argc, const char* const* argv);

class Engine;

// Tablebases from egtb_path: with tables found the engine probes them through
// a cache of NalimovCache megabytes.
void attachTablebases(Engine& engine);

// The transposition table sized from Hash, and the main and the learn book
// from the working directory.
void prepareTablesAndBooks(Engine& engine);

// Runs the program: start-up in its fixed order, then the chosen mode.
// Returns the process exit status.
int runProgram(int argc, const char* const* argv);
