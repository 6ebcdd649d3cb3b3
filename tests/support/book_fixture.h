#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "search/engine.h"
#include "support/temp_files.h"

// An engine with default parameters whose books are loaded from files built
// for the test; parameters are put back to their defaults afterwards.
class BookTest : public testing::Test {
 protected:
  // A position reached by a move from the root position, with its points.
  struct BookLine {
    const char* move;
    uint32_t whitePoints;
    int32_t blackPoints;
  };

  void SetUp() override;
  void TearDown() override;

  void setPosition(const std::string& fen);
  // Writes a book file of 64 slots with the positions after the given moves
  // from the root position and loads it into `book`.
  void loadBook(Book& book, std::initializer_list<BookLine> lines);

  Books& books() { return *engine->books; }
  Board& root() { return *engine->rootBoard; }

  TempDirectory directory;
  std::unique_ptr<Engine> engine;

 private:
  int filesWritten = 0;
};

constexpr const char* AFTER_E4_FEN = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
