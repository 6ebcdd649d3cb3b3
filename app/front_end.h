#pragma once

#include <memory>

#include "app/startup.h"
#include "protocol/protocol.h"

// The front end of a start mode with its engine, whose search thread is idle
// on return: UCI, or XBoard for "-xboard" and for the profiling run.
std::unique_ptr<Protocol> createFrontEnd(StartMode mode);
