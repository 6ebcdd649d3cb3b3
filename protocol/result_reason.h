#pragma once

#include <cstdint>

// Why a game ended, as the search reports it to the front end.
enum ResultReason : int32_t {
  RESULT_REPETITION = 1,
  RESULT_FIFTY_MOVES = 2,
  RESULT_INSUFFICIENT_MATERIAL = 3,
  RESULT_STALEMATE = 4,
  RESULT_BLACK_MATES = 5,  // White is mated
  RESULT_WHITE_MATES = 6,  // Black is mated
  RESULT_RESIGNATION = 7,
};
