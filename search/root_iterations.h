#pragma once

#include "search/engine.h"

// One iteration at `depth` plies in single-line mode: passes over the root
// moves with an aspiration window around `previous`, widened and searched
// again until the result lies inside it. False when the search was stopped.
bool searchSingleLineIteration(Engine& engine, int depth, int previous, int& result);

// One iteration at `depth` plies in MultiPV mode with `lineCount` lines: every
// root move gets a window around its last value, later moves a null-window
// test against the weakest wanted line first. False when the search was
// stopped.
bool searchMultiLineIteration(Engine& engine, int depth, int lineCount);

// The window bound after `attempt` failed searches in `direction` (+1 up, -1
// down): 50 beyond the result, then 200, then the widest bound.
int widenedBound(int result, int attempt, int direction);
