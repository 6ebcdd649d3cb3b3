#include <gtest/gtest.h>

#include "board/board.h"

namespace {

// Every test process builds the board layer's global tables once, as start-up does.
class BoardTablesEnvironment : public testing::Environment {
 public:
  void SetUp() override { initBoardTables(); }
};

const testing::Environment* const boardTables = testing::AddGlobalTestEnvironment(new BoardTablesEnvironment);

}  // namespace
