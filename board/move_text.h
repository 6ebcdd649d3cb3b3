#pragma once

#include <string>

#include "board/board.h"

// Square text: file letter then rank digit, e.g. "e4".
std::string squareText(Square s);
// Reads exactly two characters 'a'..'h', '1'..'8'.
bool parseSquareText(const std::string& text, Square& square);

// Coordinate text: e2e4, e7e8q (promotion letter in lower case).
std::string moveToText(Move move);
bool isCoordinateMoveText(const std::string& text);
// The white piece code of a lower-case promotion letter (b, n, q, r), EMPTY
// for any other character.
int promotionOfLetter(char letter);
// Builds the move word of coordinate text without looking at any position.
bool parseCoordinateMove(const std::string& text, Move& move);

// Standard algebraic notation of a legal move of the position: piece letter,
// the origin's file, rank or both when another piece of the same kind could
// also go there, "x" for captures, "=Q" for promotions, "O-O"/"O-O-O" for
// castling, and "+" or "#" when the move checks or mates.
std::string moveToSan(const Board& board, Move move);

// Reads standard algebraic notation (Nf3, exd5, e8=Q, O-O) against the legal
// moves of the position. The promotion field comes from the text.
bool parseSanMove(const std::string& text, const Board& board, Move& move);
