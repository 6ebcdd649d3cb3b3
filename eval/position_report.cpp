/*
 * Assembles the dump text into one string in a fixed order: phase heading, hash, the hanging-piece
 * value and bitboard for each colour, then the diagram.
 */
#include "eval/position_report.h"

#include <cinttypes>
#include <cstdio>

#include "board/hanging_pieces.h"

namespace {

// Indexed by board.phase; a phase of 4 or more gets no heading.
constexpr const char* PHASE_HEADINGS[4] = {"Opening:\r\n", "Middlegame:\r\n", "Early endgame:\r\n", "Endgame:\r\n"};
constexpr const char* COLOUR_NAMES[2] = {"WHITE", "BLACK"};

void appendFormatted(std::string& text, const char* format, auto... values) {
  // snprintf cuts longer output to 63 characters; the longest line here, the bitboard line, is far
  // shorter.
  char line[64];
  std::snprintf(line, sizeof line, format, values...);
  text += line;
}

}  // namespace

std::string positionReport(const Board& board) {
  std::string report;
  if (board.phase < 4) report += PHASE_HEADINGS[board.phase];
  appendFormatted(report, "HC: %" PRIu64 "\r\n", board.hash);
  // Computed once, so the value lines and the bitboard lines describe the same pieces.
  uint64_t hanging[2] = {hangingPieces(board, WHITE), hangingPieces(board, BLACK)};
  for (int colour = 0; colour < 2; ++colour) {
    appendFormatted(report, "Hangscore %s: %d\r\n", COLOUR_NAMES[colour], valueOfPieces(board, hanging[colour]));
  }
  for (int colour = 0; colour < 2; ++colour) {
    appendFormatted(report, "BB Hanging %s: %" PRIx64 "\r\n", COLOUR_NAMES[colour], hanging[colour]);
  }
  // Rank index 7 comes first so rank 8 is printed on top, and each square is followed by a space.
  for (int rank = 7; rank >= 0; --rank) {
    for (int file = 0; file < 8; ++file) {
      report += PIECE_LETTERS[board.squares[makeSquare(file, rank)]];
      report += ' ';
    }
    report += "\r\n";
  }
  return report;
}
