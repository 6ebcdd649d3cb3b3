/*
 * Tests two start-up steps on a fresh Engine: sizing the transposition table from the Hash
 * parameter, and turning tablebase probing on from egtb_path. The fixture resets the parameters,
 * the tablebase path and the tables before and after each test, and puts back the table's initial
 * size, because all of them are process-wide.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/startup.h"
#include "config/params.h"
#include "search/engine.h"
#include "search/tablebases.h"
#include "search/transposition_table.h"

namespace {

// The start-up steps after the front end exists, on an engine of its own;
// the parameters, the table size and the tablebases are put back afterwards.
class PrepareEngine : public testing::Test {
 protected:
  void SetUp() override {
    registerParameters();
    params::egtb_path[0] = '\0';
    closeTablebases();
  }
  void TearDown() override {
    registerParameters();
    params::egtb_path[0] = '\0';
    closeTablebases();
    transpositionTable.resize(TranspositionTable::INITIAL_BITS);
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(PrepareEngine, SizesTheTableFromHash) {
  const struct {
    int32_t hash;
    int bits;
  } cases[] = {{64, 21}, {100, 21}, {1, 15}, {0, 15}, {-3, 15}, {5000, 25}};
  for (const auto& c : cases) {
    params::Hash = c.hash;
    prepareTablesAndBooks(*engine);
    EXPECT_EQ(transpositionTable.bits(), c.bits) << c.hash;
  }
}

TEST_F(PrepareEngine, ProbesTablebasesOnlyWhenTablesAreFound) {
  attachTablebases(*engine);
  EXPECT_FALSE(engine->useTablebases);
  std::strcpy(params::egtb_path, "/nonexistent/tables");
  attachTablebases(*engine);
  EXPECT_FALSE(engine->useTablebases);
  EXPECT_FALSE(tablebaseCacheExists());
#ifdef ORVANE_HAVE_GAVIOTA
  std::strcpy(params::egtb_path, "/usr/share/gaviotatb");
  attachTablebases(*engine);
  EXPECT_TRUE(engine->useTablebases);
  EXPECT_EQ(maxPieces(), 3);
  EXPECT_TRUE(tablebaseCacheExists());
#endif
}

}  // namespace
