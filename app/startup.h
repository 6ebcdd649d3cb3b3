#pragma once

// The front end or mode the command line selects: exactly one argument
// "-xboard" or "-profile" chooses those; anything else means UCI.
enum class StartMode { UCI, XBOARD, PROFILE };

StartMode startModeFromArguments(int argc, const char* const* argv);

class Engine;

// The start-up steps between creating the front end and its input loop:
// tablebases from egtb_path (probed through a NalimovCache cache when tables
// are found), the transposition table sized from Hash, and the main and the
// learn book from the working directory.
void prepareEngine(Engine& engine);

// Runs the program: start-up in its fixed order, then the chosen mode.
// Returns the process exit status.
int runProgram(int argc, const char* const* argv);
