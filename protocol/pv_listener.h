#pragma once

#include <cstdint>

#include "search/principal_variation.h"

// Receives every new principal variation of the root search, on the search
// thread. multiPv is 0 for the single-line report and 1..N for the lines of
// MultiPV mode. The line is valid during the call only.
class PVListener {
 public:
  virtual ~PVListener() = default;
  virtual void newPV(const PrincipalVariation& pv, int32_t multiPv) = 0;
};
