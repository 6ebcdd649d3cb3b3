#pragma once

#include <cstdint>

// Milliseconds on the monotonic clock: seconds * 1000 + nanoseconds / 1000000.
// Only differences between readings mean anything; a change of the system
// time does not move it.
int64_t nowMs();
