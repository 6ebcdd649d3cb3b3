/*
 * Reads openings files into Opening values, one per line. parseOpeningLine splits a line into
 * words and treats it as a position when the first word holds a '/', and otherwise as moves from
 * the start position. Both paths check the result with a Referee, so only positions it accepts and
 * moves it can read and play are kept. readOpenings skips comment and blank lines and stops at the
 * first bad line, reporting its number.
 */
#include "match/openings.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "board/board.h"
#include "match/referee.h"

namespace {

constexpr size_t FEN_POSITION_FIELDS = 4;
constexpr size_t FEN_FIELDS = 6;

// Digits only: "0" and "12" pass, while "-1" and "" fail.
bool isNumber(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "1.", "12...": a move number, possibly glued to the move ("1.e4").
std::string withoutMoveNumber(const std::string& word) {
  // Examples: "1." gives "", "12...e5" gives "e5" and "1.e4" gives "e4". "e4" and "12" have no dot
  // after leading digits and come back unchanged.
  size_t digits = 0;
  while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) digits++;
  if (digits == 0 || digits == word.size() || word[digits] != '.') return word;
  size_t dots = word.find_first_not_of('.', digits);
  return dots == std::string::npos ? "" : word.substr(dots);
}

bool isResultToken(const std::string& word) {
  return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

// Four position fields, then the two counters when the line has them.
bool parsePosition(const std::vector<std::string>& words, Opening& opening) {
  if (words.size() < FEN_POSITION_FIELDS) return false;
  std::string fen;
  for (size_t i = 0; i < FEN_POSITION_FIELDS; i++) fen += (i ? " " : "") + words[i];
  // The counters are used only when words 5 and 6 are both numbers. Otherwise " 0 1" is added, so
  // an EPD line ending in operations such as "bm e4;" gets 0 and 1.
  bool counters = words.size() >= FEN_FIELDS && isNumber(words[4]) && isNumber(words[5]);
  fen += counters ? " " + words[4] + " " + words[5] : " 0 1";
  Referee referee;
  if (!referee.setUp(fen)) return false;
  opening.fen = fen;
  opening.moves.clear();
  return true;
}

bool parseMoves(const std::vector<std::string>& words, Opening& opening) {
  Referee referee;
  referee.setUp(START_FEN);
  opening.fen = START_FEN;
  opening.moves.clear();
  for (const std::string& word : words) {
    std::string text = withoutMoveNumber(word);
    // A bare move number leaves an empty text and is skipped, just like a result token.
    if (text.empty() || isResultToken(text)) continue;
    Move move;
    // Each move is played on the referee so the next one is read in the right position; one move
    // it cannot read fails the whole line.
    if (!referee.readMove(text, move)) return false;
    referee.play(move);
    opening.moves.push_back(move);
  }
  return true;
}

}  // namespace

bool parseOpeningLine(const std::string& line, Opening& opening) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  if (words.empty()) return false;
  if (words[0].find('/') != std::string::npos) return parsePosition(words, opening);
  return parseMoves(words, opening);
}

bool readOpenings(const std::string& path, std::vector<Opening>& openings, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the openings file " + path;
    return false;
  }
  openings.clear();
  std::string line;
  // number counts every line, skipped ones included, so an error points at the real line of the
  // file.
  for (int number = 1; std::getline(file, line); number++) {
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#' || line[start] == ';') continue;
    Opening opening;
    if (!parseOpeningLine(line, opening)) {
      error = path + ":" + std::to_string(number) + ": not a position or a legal move line";
      return false;
    }
    openings.push_back(opening);
  }
  // getline stops both at the end of the file and on a read error; bad() tells the error apart
  // from a normal end.
  if (file.bad()) {
    error = "cannot read the openings file " + path;
    return false;
  }
  if (openings.empty()) {
    error = "no opening in " + path;
    return false;
  }
  return true;
}
