#pragma once

#include <string>
#include <vector>

#include "match/engine_settings.h"
#include "match/game_play.h"
#include "match/sprt.h"

// Everything a match is run with.
struct MatchOptions {
  EngineSettings engines[2];
  GameRules rules;
  int games = 0;             // 0: each opening of the file twice
  std::string openingsPath;  // empty: the default openings file of the source tree
  int concurrency = 2;
  std::string pgnPath = "match.pgn";
  std::string event = "orvane-match";
  bool sprtStops = false;  // --sprt given: stop when a bound is crossed
  SprtTest sprt;           // the hypotheses of the LLR shown (and tested with --sprt)
};

// Reads the command line (without the program name). False with a message
// in `error` for anything unknown, missing or out of range.
bool parseMatchOptions(const std::vector<std::string>& arguments, MatchOptions& options, std::string& error);

// The help text.
const char* matchUsage();
