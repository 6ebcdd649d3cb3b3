/*
 * Formats played games as PGN text and appends them to a file. pgnText writes the tags.
 * movetextWords then builds the move numbers, SAN moves, per-move comments, closing reason and
 * result as separate words, and wrapped lays those words out in lines. PgnFile holds one
 * descriptor opened for appending and closes it when destroyed.
 */
#include "match/pgn_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "common/file_io.h"

namespace {

constexpr mode_t NEW_FILE_MODE = 0644;
constexpr size_t LINE_WIDTH = 79;
constexpr double CENTIPAWNS_PER_PAWN = 100.0;

// PGN strings escape quotes and backslashes; comments may not hold braces.
std::string tagValue(const std::string& text) {
  std::string escaped;
  // Example: a"b\c becomes a\"b\\c.
  for (char c : text) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string commentText(const std::string& text) {
  std::string plain = text;
  // A brace would end the comment early, so braces become parentheses: "lost {x}" gives "{lost
  // (x)}".
  for (char& c : plain) {
    if (c == '{') c = '(';
    if (c == '}') c = ')';
  }
  return "{" + plain + "}";
}

std::string scoreText(int32_t score) {
  char text[32];
  if (std::abs(score) > MATE_THRESHOLD) {
    // Beyond MATE_THRESHOLD, the gap to MATE_SCORE is halved, rounding up, and given the sign of
    // score: a gap of 3 or 4 gives M2.
    int moves = (MATE_SCORE - std::abs(score) + 1) / 2;
    std::snprintf(text, sizeof text, "%sM%d", score > 0 ? "+" : "-", moves);
  } else {
    // Centipawns become pawns with two decimals and a sign: 125 gives "+1.25", and -7 gives
    // "-0.07".
    std::snprintf(text, sizeof text, "%+.2f", score / CENTIPAWNS_PER_PAWN);
  }
  return text;
}

std::string moveComment(const PlayedMove& move) {
  std::string time = secondsText(move.timeMs) + "s";
  // A move without a score gets only its time in the comment.
  return commentText(move.hasScore ? scoreText(move.score) + " " + time : time);
}

// The words of the movetext, laid out in lines of at most LINE_WIDTH
// characters; a comment is one word, so no line break falls inside it.
std::string wrapped(const std::vector<std::string>& words) {
  std::string text, line;
  for (const std::string& word : words) {
    // Breaks before a word that would push the line past 79 characters: a 75-character line and a
    // 4-character word (75 + 1 + 4 = 80) start a new line. A single word longer than 79 stays
    // whole on its own line.
    if (!line.empty() && line.size() + 1 + word.size() > LINE_WIDTH) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return text + line + "\n";
}

std::vector<std::string> movetextWords(const PlayedGame& record) {
  Board start;
  start.setFen(record.startFen);
  // When start.ply is negative, sideToMove() is used as the first ply.
  int ply = start.ply < 0 ? start.sideToMove() : start.ply;
  std::vector<std::string> words;
  bool numberNeeded = true;
  for (const PlayedMove& move : record.moves) {
    // Example: ply 4 writes "3." and ply 5 writes "3..." only when numberNeeded.
    int number = ply / 2 + 1;
    if (ply % 2 == 0) {
      words.push_back(std::to_string(number) + ".");
    } else if (numberNeeded) {
      words.push_back(std::to_string(number) + "...");
    }
    words.push_back(move.san);
    // Opening moves carry no comment, so a Black move right after one needs no repeated number,
    // while one after a comment does. Starting as true gives "N..." when the game begins with
    // Black to move.
    numberNeeded = !move.fromOpening;
    if (!move.fromOpening) words.push_back(moveComment(move));
    ply++;
  }
  words.push_back(commentText(record.reason));
  words.push_back(outcomeText(record.outcome));
  return words;
}

}  // namespace

std::string pgnText(const PlayedGame& record, const std::string& event, const TimeControl& control) {
  std::string text;
  auto tag = [&text](const char* name, const std::string& value) {
    text += std::string("[") + name + " \"" + tagValue(value) + "\"]\n";
  };
  tag("Event", event);
  tag("Site", "?");
  tag("Date", record.date);
  tag("Round", std::to_string(record.number));
  tag("White", record.whiteName);
  tag("Black", record.blackName);
  tag("Result", outcomeText(record.outcome));
  // The SetUp and FEN tags are written only when the game starts from a position other than
  // START_FEN.
  if (record.startFen != START_FEN) {
    tag("SetUp", "1");
    tag("FEN", record.startFen);
  }
  tag("TimeControl", timeControlTag(control));
  tag("PlyCount", std::to_string(record.moves.size()));
  tag("Termination", terminationTag(record.termination));
  // A blank line separates the tags from the movetext, and the closing blank line keeps appended
  // games apart.
  return text + "\n" + wrapped(movetextWords(record)) + "\n";
}

PgnFile::~PgnFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool PgnFile::open(const std::string& path, std::string& error) {
  path_ = path;
  // O_APPEND puts every write at the end of the file, and O_CREAT makes a new file with 0644 less
  // the umask. O_CLOEXEC closes the descriptor across exec, so child programs do not inherit it.
  descriptor_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, NEW_FILE_MODE);
  // On failure descriptor_ stays negative, and the destructor then skips the close.
  if (descriptor_ < 0) error = "cannot open " + path + ": " + std::strerror(errno);
  return descriptor_ >= 0;
}

bool PgnFile::append(const std::string& text, std::string& error) {
  // appendWhole is handed the whole game text in one call.
  if (appendWhole(descriptor_, text.data(), text.size())) return true;
  error = "cannot write to " + path_ + ": " + std::strerror(errno);
  return false;
}
