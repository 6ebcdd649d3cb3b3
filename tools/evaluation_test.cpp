/*
 * Reads a file of position lines, echoes and evaluates each, then prints a table of names and
 * scores. evaluationTest drives the loop and hands each line to evaluateLine, which sets the
 * engine's root board from it and fills an Entry. printTable prints the collected entries between
 * separator lines. The root board and game history are engine state rewritten for each valid line,
 * so the last valid position remains afterwards.
 */
#include "tools/evaluation_test.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/file_handle.h"
#include "eval/root_evaluation.h"
#include "search/engine.h"
#include "tools/text_lines.h"

namespace {

constexpr size_t MAX_ENTRIES = 4000;
constexpr const char* SEPARATOR = "\r\n=========================================================\r\n";
constexpr double CENTIPAWNS_PER_PAWN = 100.0;

struct Entry {
  std::string name;
  int32_t score;
};

// Evaluates the line's position; false for lines that hold none.
bool evaluateLine(Engine& engine, const std::string& line, Entry& entry) {
  size_t semicolon = line.find(';');
  if (semicolon == std::string::npos) {
    // Unlike the notice for an unreadable position, this one goes to standard output.
    std::fputs("\";\" expected !\r\n", stdout);
    return false;
  }
  std::string position = line.substr(0, semicolon);
  if (!engine.rootBoard->setFen(position)) {
    std::fprintf(stderr, "Ungültige FEN, Zeile übersprungen: %s\r\n", position.c_str());
    return false;
  }
  engine.history->clear();
  std::string rest = line.substr(semicolon + 1);
  // The name is the text after ';' minus its last character; an empty rest stays empty.
  entry.name = rest.empty() ? rest : rest.substr(0, rest.size() - 1);
  entry.score = rootEvaluation(engine);
  return true;
}

// Names are padded or cut to 30 characters, and centipawn scores are shown in pawns, so 153 prints
// as 1.53.
void printTable(const std::vector<Entry>& entries) {
  std::fputs(SEPARATOR, stdout);
  for (const Entry& entry : entries)
    std::printf("%-30.30s: %.2f\r\n", entry.name.c_str(), entry.score / CENTIPAWNS_PER_PAWN);
  std::fputs(SEPARATOR, stdout);
}

}  // namespace

void evaluationTest(Engine& engine, const std::string& path) {
  FileHandle file(std::fopen(path.c_str(), "r"));
  if (!file) {
    std::fprintf(stderr, "Kann Datei %s nicht laden !\r\n", path.c_str());
    return;
  }
  std::vector<Entry> entries;
  bool warnedFull = false;
  std::string line;
  while (readTextLine(file.get(), line)) {
    std::fputs(line.c_str(), stdout);
    Entry entry;
    if (!evaluateLine(engine, line, entry)) continue;
    // Past MAX_ENTRIES, lines are still echoed and evaluated but kept out of the table, with the
    // warning given once.
    if (entries.size() < MAX_ENTRIES) {
      entries.push_back(entry);
    } else if (!warnedFull) {
      std::fprintf(stderr, "Mehr als %d Zeilen: die weiteren werden nicht in die Tabelle aufgenommen !\r\n",
                   int(MAX_ENTRIES));
      warnedFull = true;
    }
  }
  printTable(entries);
  std::fflush(stdout);
}
