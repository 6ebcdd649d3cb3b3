/*
 * Provides the front end's shared machinery: it creates and tears down its own engine, points the
 * three time controllers at it, caps the search depth before each start, writes whole output lines
 * under one lock, and reads input lines of bounded length. run attaches the PV viewer and passes
 * each line read to handleCommand until that returns false.
 */
#include "protocol/protocol.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/file_io.h"
#include "protocol/pv_viewer.h"
#include "search/engine.h"

namespace {

constexpr int EXIT_END_OF_INPUT = 1;

}  // namespace

Protocol::Protocol() = default;

// Only an engine made by createEngine is stopped and shut down here; ownedEngine_ then frees it.
Protocol::~Protocol() {
  if (ownedEngine_) {
    ownedEngine_->stop();
    ownedEngine_->quit();
  }
}

void Protocol::createEngine() {
  ownedEngine_ = std::make_unique<Engine>(this);
  engine = ownedEngine_.get();
  // Each embedded controller points at the new engine, so any of them can become current later
  // through useController.
  for (TimeController* controller :
       {static_cast<TimeController*>(&dynamicController), static_cast<TimeController*>(&unlimitedController),
        static_cast<TimeController*>(&fixedController)}) {
    controller->engine = engine;
  }
}

void Protocol::useController(TimeController& controller) {
  controller.engine = engine;
  engine->timeController = &controller;
}

void Protocol::startEngine() {
  // The depth the caller set is lowered to the front end's cap: with maxSearchDepth 8, a request
  // for depth 30 searches to 8.
  engine->maxDepth = std::min(engine->maxDepth, limits.maxSearchDepth);
  engine->start();
}

void Protocol::writeLine(const std::string& text) {
  std::string line = text + '\n';
  // The line is built before the lock is taken, so the lock covers only the single write.
  std::lock_guard lock(outputLock_);
  writeAll(STDOUT_FILENO, line.data(), line.size());
}

std::string Protocol::readLine() {
  for (;;) {
    std::string line;
    bool tooLong = false;
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
      // Characters past the limit are still read and dropped, so the whole overlong line is
      // consumed and the next pass starts on a new line.
      if (line.size() < MAX_LINE_BYTES) {
        line += char(c);
      } else {
        tooLong = true;
      }
    }
    // The end of input ends the program at once: nothing is shut down, so a
    // running search cannot meet freed tables. A last line without "\n" is
    // still executed.
    if (c == EOF && line.empty() && !tooLong) std::_Exit(EXIT_END_OF_INPUT);
    if (tooLong) {
      std::fprintf(stderr, "Eingabezeile laenger als %zu Bytes ignoriert.\r\n", MAX_LINE_BYTES);
      continue;
    }
    return line.empty() ? std::string("\n") : line;
  }
}

void Protocol::run() {
  viewer_ = std::make_unique<PVViewer>(*engine, *this);
  engine->addListener(viewer_.get());
  // Output written through stdio is not held in a buffer while writeLine writes to the descriptor
  // directly.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  while (handleCommand(readLine())) {
  }
}
