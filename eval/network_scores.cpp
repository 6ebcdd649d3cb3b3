#include "eval/network_scores.h"

#include <cstdio>
#include <memory>

#include "board/board.h"
#include "board/text_fields.h"
#include "common/file_handle.h"
#include "eval/nnue_network.h"

namespace {

constexpr const char* FILE_OPTION = "--epd";
constexpr size_t FILE_OPTION_LENGTH = 5;
constexpr size_t FILE_NAME_START = FILE_OPTION_LENGTH + 1;  // after the option and one separator
constexpr int LINE_PIECE_SIZE = 300;  // a longer line is read as several pieces of at most 299 characters

void printScoreOf(const std::string& text) {
  std::string fen = normaliseFenText(text);
  if (fen.empty()) return;
  Board board;
  if (!board.setFen(fen)) {
    std::fprintf(stderr, "nnue: ung\u00fcltige FEN: %s\r\n", fen.c_str());
    return;
  }
  Accumulator accumulator;
  nnueNetwork.refresh(board, accumulator);
  std::printf("%+6d  %s\n", nnueNetwork.evaluate(accumulator, board.sideToMove()), fen.c_str());
  std::fflush(stdout);
}

// The file name starts at the seventh character, after leading spaces; with
// nothing there it is empty and cannot be opened.
std::string fileNameOf(const std::string& argument) {
  size_t start = argument.find_first_not_of(' ', FILE_NAME_START);
  return start == std::string::npos ? std::string() : argument.substr(start);
}

void printScoresOfFile(const std::string& name) {
  FileHandle file(name.empty() ? nullptr : std::fopen(name.c_str(), "r"));
  if (!file) {
    std::fprintf(stderr, "nnue: Kann %s nicht oeffnen !\r\n", name.c_str());
    return;
  }
  char piece[LINE_PIECE_SIZE];
  while (std::fgets(piece, sizeof piece, file.get())) {
    if (piece[0] != '#') printScoreOf(piece);
  }
}

}  // namespace

bool namesPositionFile(const std::string& argument) {
  return argument.compare(0, FILE_OPTION_LENGTH, FILE_OPTION) == 0;
}

void printNetworkScores(const std::string& argument) {
  if (!nnueNetwork.loaded) {
    std::fputs("nnue: kein Netz geladen (nnue_path in orvane.ini setzen) !\r\n", stderr);
    return;
  }
  if (namesPositionFile(argument)) {
    printScoresOfFile(fileNameOf(argument));
  } else {
    printScoreOf(argument);
  }
}
