#pragma once

#include <string>

#include "board/board.h"

// Checks every redundant form of the Board against the square array: piece
// lists, bitboards, counts, material, both hashes, phase, castling rights and
// en-passant square, and the attack table against a fresh rebuild. Returns an
// empty text when all agree, else a description of the first disagreement.
std::string boardInconsistency(const Board& board);
