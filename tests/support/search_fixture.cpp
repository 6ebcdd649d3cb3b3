/*
 * Gives each SearchTest the same starting state. Parameters are registered and the shipped network
 * is loaded globally. An engine is created around the recording protocol with its unlimited
 * controller. The shared transposition and history tables are cleared.
 */
#include "support/search_fixture.h"

#include "config/params.h"
#include "search/history_table.h"
#include "search/transposition_table.h"

void SearchTest::SetUp() {
  registerParameters();
  loadShippedNetworkGlobally();
  engine = std::make_unique<Engine>(&protocol);
  // The front end and the engine are linked both ways straight after creation.
  protocol.engine = engine.get();
  useController(protocol.unlimitedController);
  transpositionTable.clear();
  historyTable.clear();
}

void SearchTest::TearDown() {
  // The engine is destroyed before parameters are registered again and the transposition table is
  // cleared.
  engine.reset();
  registerParameters();
  transpositionTable.clear();
}

void SearchTest::setPosition(const char* fen) {
  engine->history->clear();
  ASSERT_TRUE(engine->rootBoard->setFen(fen)) << fen;
}

void SearchTest::useController(TimeController& controller) {
  // The controller is given its engine before the engine starts using it.
  controller.engine = engine.get();
  engine->timeController = &controller;
}
