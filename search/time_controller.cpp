/*
 * Records the clock reading as the unlimited search's start time.
 */
#include "search/time_controller.h"

#include "board/clock.h"

void UnlimitedTimeController::start(Move, int32_t, int64_t) { startTime = nowMs(); }
