#pragma once

#include <string>
#include <vector>

// Collects up to six fields of FEN text separated by spaces, tabs, line ends
// or ';', joins them with single spaces and keeps at most 99 characters.
std::string normaliseFenText(const std::string& text);

// The pieces of the text between single spaces, empty ones included: "a  b "
// gives "a", "", "b", "".
std::vector<std::string> splitAtSpaces(const std::string& text);
