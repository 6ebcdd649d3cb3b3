#pragma once

#include <string>

class Protocol;

// The "solve" command: searches every test of the suite in `path` for
// `seconds` seconds with the front end's fixed-time controller on the calling
// thread, reports each result on standard output as it goes, and ends with
// the table of all tests, the solved count and the search statistics. An EPD
// file ("bm" and "am" tests) unless `tagForm`, in which case the file holds
// tests as [White], [Black] and [FEN] tag lines. Messages about the file and
// malformed lines go to standard error; a line whose position does not read
// is skipped. The engine's time controller, the fixed controller's time and
// the depth limit are as before afterwards; the root position is the last
// test's. The caller has stopped the search and holds the engine's searchLock.
void solveTestSuite(Protocol& frontEnd, const std::string& path, bool tagForm, int seconds);
