#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "search/engine.h"
#include "search/time_controller.h"
#include "support/global_network_scope.h"

// An engine with the shipped network, an unlimited clock, default parameters
// and empty transposition and history tables; parameters and the network are
// put back afterwards.
class SearchTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the root position with an empty game history.
  void setPosition(const char* fen);

  GlobalNetworkScope networkScope;
  UnlimitedTimeController unlimited;
  std::unique_ptr<Engine> engine;
};
