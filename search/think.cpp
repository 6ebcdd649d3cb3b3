#include "search/think.h"

// Scaffolding until the move decision is written.
bool think(Engine&) { return false; }
