#pragma once

#include "search/engine.h"
#include "search/search_ply.h"

// Every counter of the current search summed over the stack.
SearchCounters counterSums(const Engine& engine);
// Adds every counter of `counters` to `sum`.
void addCounters(SearchCounters& sum, const SearchCounters& counters);
