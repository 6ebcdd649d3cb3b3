/*
 * Keeps the MultiPV lines sorted best first. A new line, or one that replaces the last slot, is
 * written in place and then moved toward the front past lower scores, or toward the back past
 * higher ones.
 */
#include "search/multipv_lines.h"

#include <utility>

int insertLine(Engine& engine, Move move, const PrincipalVariation& child, int32_t score) {
  PrincipalVariation* lines = engine.lines;
  int index;
  if (engine.lineCount == MAX_LINES) {
    if (score <= lines[MAX_LINES - 1].pvScore) return LINE_NOT_INSERTED;
    index = MAX_LINES - 1;
  } else {
    index = engine.lineCount++;
  }
  extendLine(lines[index], move, child, score);
  while (index > 0 && lines[index - 1].pvScore < lines[index].pvScore) {
    std::swap(lines[index - 1], lines[index]);
    index--;
  }
  while (index + 1 < engine.lineCount && lines[index + 1].pvScore > lines[index].pvScore) {
    std::swap(lines[index + 1], lines[index]);
    index++;
  }
  return index;
}
