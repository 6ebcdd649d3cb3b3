#pragma once

#include <string>

// The "nnue" command: prints the raw network score (no draw rules, no
// clipping) for the side to move of one FEN text, or with "--epd <file>" of
// every line of a file that does not begin with '#'. Scores go to standard
// output as "%+6d  <normalised FEN>\n"; messages go to standard error.
// "--epd" without a file name reports that the (empty) name cannot be opened.
void printNetworkScores(const std::string& argument);
// Whether the argument of "nnue" names a file of positions ("--epd ...").
bool namesPositionFile(const std::string& argument);
