#pragma once

#include <string>

#include "board/board.h"
#include "board/move_list.h"

// The move word of coordinate text; fails the current test when the text is
// not a coordinate move.
Move moveOf(const std::string& text);

// Plays the move of coordinate text on the board; fails the current test
// when it is not a legal move there.
void playLegalMove(Board& board, const std::string& text);

// The moves of a list as coordinate text, separated by single spaces.
std::string moveListText(const MoveList& list);

enum class Generator { ALL, CAPTURES, EVASIONS };
// Runs one generator on a FEN position and returns its moves as text.
std::string generatedMoves(const std::string& fen, Generator generator = Generator::ALL);
