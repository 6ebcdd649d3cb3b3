#pragma once

#include <string>

#include "board/board.h"
#include "board/move_list.h"

// The moves of a list as coordinate text, separated by single spaces.
std::string moveListText(const MoveList& list);

enum class Generator { ALL, CAPTURES, EVASIONS };
// Runs one generator on a FEN position and returns its moves as text.
std::string generatedMoves(const std::string& fen, Generator generator = Generator::ALL);
