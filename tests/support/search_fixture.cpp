#include "support/search_fixture.h"

#include "config/params.h"
#include "search/history_table.h"
#include "search/transposition_table.h"

void SearchTest::SetUp() {
  registerParameters();
  loadShippedNetworkGlobally();
  engine = std::make_unique<Engine>();
  engine->timeController = &unlimited;
  transpositionTable.clear();
  historyTable.clear();
}

void SearchTest::TearDown() {
  registerParameters();
  transpositionTable.clear();
}

void SearchTest::setPosition(const char* fen) {
  engine->history->clear();
  ASSERT_TRUE(engine->rootBoard->setFen(fen)) << fen;
}
