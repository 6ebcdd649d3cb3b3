/*
 * Small text helpers for comparing program output line by line and word by word.
 */
#include "support/text_lines.h"

#include <algorithm>
#include <sstream>

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // getline drops each "\n" and makes no empty last line, so "a\nb\n" and "a\nb" both give two
  // lines. A "\r" stays in its line.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line gets its own "\n", so joinLines(splitLines(t)) gives back t whenever t ends with
  // "\n".
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

int countStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return int(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> result;
  // Spaces, tabs and newlines of any length separate words; a text of only white space gives no
  // words.
  for (std::string word; stream >> word;) result.push_back(word);
  return result;
}
