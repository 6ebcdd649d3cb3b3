/*
 * Reads the monotonic clock and converts it to whole milliseconds.
 */
#include "board/clock.h"

#include <ctime>

int64_t nowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
