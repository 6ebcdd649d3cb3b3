#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "search/engine.h"
#include "support/global_network_scope.h"
#include "support/recording_protocol.h"

// An engine with a recording front end, the shipped network, an unlimited
// clock, default parameters and empty transposition and history tables;
// parameters and the network are put back afterwards.
class SearchTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the root position with an empty game history.
  void setPosition(const char* fen);
  // Makes one of the front end's controllers the engine's current one.
  void useController(TimeController& controller);

  GlobalNetworkScope networkScope;
  RecordingProtocol protocol;
  std::unique_ptr<Engine> engine;
};
