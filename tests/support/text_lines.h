#pragma once

#include <string>
#include <vector>

// The lines of a text without their "\n".
std::vector<std::string> splitLines(const std::string& text);
// The lines joined with "\n" after each.
std::string joinLines(const std::vector<std::string>& lines);
// How many of the lines start with `prefix`.
int countStartingWith(const std::vector<std::string>& lines, const std::string& prefix);
// The words of a text, split at white space of any length.
std::vector<std::string> words(const std::string& text);
