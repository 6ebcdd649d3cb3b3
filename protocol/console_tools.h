#pragma once

#include <string>

#include "search/engine.h"

// The console commands that run the test tools: the benchmark ("tests"),
// the evaluation test ("evaltest") and the test-suite solver ("solve"). The
// front end has stopped the engine and holds its searchLock. The tools are
// not part of this build yet: each command says so on standard error.

void runBenchmarkCommand(Engine& engine);
void runEvaluationTestCommand(Engine& engine, const std::string& file);
// tagForm: the file holds tag lines rather than EPD.
void runSolveCommand(Engine& engine, const std::string& file, int seconds, bool tagForm);
