#pragma once

// The front end or mode the command line selects: exactly one argument
// "-xboard" or "-profile" chooses those; anything else means UCI.
enum class StartMode { UCI, XBOARD, PROFILE };

StartMode startModeFromArguments(int argc, const char* const* argv);

// Runs the program: start-up in its fixed order, then the chosen mode.
// Returns the process exit status.
int runProgram(int argc, const char* const* argv);
