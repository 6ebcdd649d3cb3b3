#pragma once

#include <memory>

#include "eval/nnue_network.h"

// The default network shipped with the sources.
constexpr const char* SHIPPED_NETWORK_PATH = ORVANE_SOURCE_DIR "/nets/orvane-default.nnue";

// Keeps a copy of the engine's global network and puts it back when the scope
// ends, so that a test may change nnueNetwork without affecting other tests.
class GlobalNetworkScope {
 public:
  GlobalNetworkScope();
  ~GlobalNetworkScope();
  GlobalNetworkScope(const GlobalNetworkScope&) = delete;
  GlobalNetworkScope& operator=(const GlobalNetworkScope&) = delete;

 private:
  std::unique_ptr<NnueNetwork> saved_;
};

// Loads the shipped default network into the global network; fails the
// current test when the file is refused.
void loadShippedNetworkGlobally();

// Loads generation 0 (generated_network.h) into the global network; fails the
// current test when the file is refused.
void loadGeneratedNetworkGlobally();
