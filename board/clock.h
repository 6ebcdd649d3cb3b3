#pragma once

#include <cstdint>

// Wall-clock time in milliseconds: seconds * 1000 + nanoseconds / 1000000 of
// the real-time clock.
int64_t nowMs();
