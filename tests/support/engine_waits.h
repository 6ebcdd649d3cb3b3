#pragma once

#include "search/engine.h"

// Waits until the engine's thread is searching. Returns false after thirty
// seconds without, so that a search that never starts fails its test instead
// of hanging it.
bool waitUntilThreadSearches(const Engine& engine);
