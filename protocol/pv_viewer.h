#pragma once

#include <cstdint>

#include "protocol/pv_listener.h"

class Engine;
class Protocol;

// The standard listener: turns every new principal variation into a search
// report of the front end, with the engine's depth, node count, time and
// speed. A line identical in moves and score to the last one reported at the
// same iteration depth is not reported again (also across searches).
class PVViewer : public PVListener {
 public:
  PVViewer(Engine& engine, Protocol& protocol);

  void newPV(const PrincipalVariation& pv, int32_t multiPv) override;

 private:
  bool repeatsLastLine(const PrincipalVariation& pv) const;

  PrincipalVariation lastPV{};  // empty at construction
  int32_t lastDepth = 0;
  Engine& engine;
  Protocol& protocol;
};
