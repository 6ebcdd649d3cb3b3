// The stand-in for builds without the tablebase library: no tables are ever
// found, so no table ever applies.

#include "search/tablebases.h"

int initTablebases(const char*) { return 0; }

void setTablebaseCache(int) {}

bool tablebaseCacheExists() { return false; }

int maxPieces() { return 0; }

bool probeTablebase(const Board&, int&) { return false; }

void closeTablebases() {}
