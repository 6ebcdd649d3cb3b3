#pragma once

#include <memory>

#include "app/startup.h"
#include "protocol/protocol.h"

// The front end of a start mode, with its engine; null for a mode that has
// none.
std::unique_ptr<Protocol> createFrontEnd(StartMode mode);
