#pragma once

#include <string>

// Collects up to six fields of FEN text separated by spaces, tabs, line ends
// or ';', joins them with single spaces and keeps at most 99 characters.
std::string normaliseFenText(const std::string& text);
