#pragma once

#include <string>

#include "datagen/generation_run.h"
#include "datagen/training_data.h"

// One progress line of a generation run, for example
//   "games 130 (+30)  positions 19872 (+4602)  148.3 positions/s  7412 nodes/position  1-0 9  draw 14  0-1 7"
// (the counts in parentheses are this run's; the rates are this run's).
std::string progressLine(const GenerationProgress& progress);

// What data files hold, several lines: games, plies, bytes per position,
// the positions kept by the filter with the share dropped by each test, the
// results and the reasons the games ended.
std::string summaryText(const DataSummary& summary);
