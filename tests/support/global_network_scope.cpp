/*
 * The scope keeps a heap copy of nnueNetwork and assigns it back at destruction. A loader treats
 * any message from readNetworkFile as failure. Its ASSERT returns from the loader only, so the
 * calling test goes on unless it checks for a fatal failure.
 */
#include "support/global_network_scope.h"

#include <gtest/gtest.h>

#include "eval/network_file.h"
#include "support/generated_network.h"

GlobalNetworkScope::GlobalNetworkScope() : saved_(std::make_unique<NnueNetwork>(nnueNetwork)) {}

GlobalNetworkScope::~GlobalNetworkScope() { nnueNetwork = *saved_; }

void loadShippedNetworkGlobally() { ASSERT_EQ(readNetworkFile(SHIPPED_NETWORK_PATH, nnueNetwork), ""); }

void loadGeneratedNetworkGlobally() { ASSERT_EQ(readNetworkFile(generatedNetworkPath(), nnueNetwork), ""); }
