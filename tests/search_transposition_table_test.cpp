/*
 * Checks the engine's global transposition table, an array of two-slot buckets indexed by the low
 * bits of a position key. Store places a result by depth and generation. Probe either decides a
 * node from a slot or narrows its alpha-beta window, and fills the SearchPly's hash moves, slot
 * pointer and hit or miss counters. The fixture shrinks the shared table to an empty one before
 * each test and restores its start-up size after, so no test sees another's entries. Keys are
 * placed through a Board whose hash alone is set, and depths are given in ONE_PLY units through
 * plies().
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/types.h"
#include "search/score.h"
#include "search/search_ply.h"
#include "search/transposition_table.h"

namespace {

// The fixture table has 2^10 buckets; ResizeEmptiesTheTable widens it by two bits, and
// FailedResizeKeepsTheOldTable checks this width survives refused resizes.
constexpr int TEST_BITS = 10;
// Three keys that share one bucket (equal low bits) and one in another bucket.
constexpr uint64_t KEY_A = 0xA000000000000123;
constexpr uint64_t KEY_B = 0xB000000000000123;
constexpr uint64_t KEY_C = 0xC000000000000123;
constexpr uint64_t KEY_OTHER_BUCKET = 0xA000000000000124;

// Plain move words: the table keeps them without looking at a position.
const Move MOVE_1 = makeMoveWord(12, 14);  // b5-b7
const Move MOVE_2 = makeMoveWord(6, 22);   // a7-c7
const Move MOVE_3 = makeMoveWord(49, 51, WHITE_QUEEN);

// Converts whole plies to the depth units that store and probe take: plies(4) is 4 * ONE_PLY.
constexpr int plies(int n) { return n * ONE_PLY; }

// Alpha and beta start as the caller's and change only when a bound narrows them; score starts at
// INT_MIN and is meaningful only when decided is true.
struct ProbeResult {
  bool decided;
  int score;
  int alpha;
  int beta;
};

// Works on the process-wide table, made small and empty for each test and
// given back at its start-up size afterwards.
class TranspositionTableTest : public testing::Test {
 protected:
  // Resizing also empties the table and resets its generation to zero, so each test starts from an
  // empty table at generation 0.
  void SetUp() override { ASSERT_TRUE(transpositionTable.resize(TEST_BITS)); }
  // Gives the global table back its start-up width for any later user; the ASSERT fails the test
  // if that allocation is refused.
  void TearDown() override { ASSERT_TRUE(transpositionTable.resize(TranspositionTable::INITIAL_BITS)); }

  // Only the hash is written, so one board serves for every key; each call returns the same
  // object, so it must be used before the next call.
  const Board& at(uint64_t key) {
    board.hash = key;
    return board;
  }

  void store(uint64_t key, int bound, Move move, int score, int depth, int ply = 0) {
    transpositionTable.store(at(key), bound, move, score, depth, ply);
  }
  // Stores an exact score of 0 at `depth`: enough to place a key and a move.
  void place(uint64_t key, int depth, Move move) { store(key, BOUND_EXACT, move, 0, depth); }

  // The ply is set first because mate and tablebase scores are converted with the probing node's
  // ply. The SearchPly counters are never reset here, so ttHits and ttMisses add up over a whole
  // test.
  ProbeResult probe(uint64_t key, int depth, int alpha = -INFINITE_SCORE, int beta = INFINITE_SCORE, int ply = 0) {
    searchPly->ply = ply;
    ProbeResult result{false, INT_MIN, alpha, beta};
    result.decided = transpositionTable.probe(at(key), depth, result.alpha, result.beta, *searchPly, result.score);
    return result;
  }

  void advanceGenerations(int count) {
    for (int i = 0; i < count; i++) transpositionTable.nextGeneration();
  }

  Board board;
  // A fresh SearchPly for each test, so its hit and miss counters start at zero.
  std::unique_ptr<SearchPly> searchPly = std::make_unique<SearchPly>();
};

TEST(TranspositionTableSizing, HashMegabytesGiveLargestFittingPowerOfTwo) {
  struct Case {
    int32_t megabytes;
    int bits;
  };
  // 1 MB gives 15 bits, so a bucket takes 32 bytes (2^15 * 32 = 2^20); 100 MB gives 21 bits
  // because 22 bits would need 128 MB.
  const Case cases[] = {{64, 21},
                        {100, 21},
                        {1, 15},
                        {1024, 25},
                        {3, 16},
                        // Out of range values are clamped to 1..1024 MB, never wrapped.
                        {0, 15},
                        {-5, 15},
                        {INT32_MIN, 15},
                        {4096, 25},
                        {5000, 25},
                        {INT32_MAX, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    EXPECT_EQ(TranspositionTable::bitsForHash(c.megabytes), c.bits);
  }
}

TEST(TranspositionTableSizing, NewTableHasInitialSizeAndIsEmpty) {
  auto table = std::make_unique<TranspositionTable>();
  EXPECT_EQ(table->bits(), 19);
  EXPECT_EQ(table->bucketCount(), uint64_t(1) << 19);
  EXPECT_EQ(table->generation(), 0);
  EXPECT_EQ(table->bestMove(KEY_A), NO_MOVE);
}

TEST_F(TranspositionTableTest, ResizeForHashTakesWholeMegabytes) {
  ASSERT_TRUE(transpositionTable.resizeForHash(1));
  // 1 MB fills exactly 2^20 bytes; 0 is clamped up to 1 MB, hence 15 bits.
  EXPECT_EQ(transpositionTable.bucketCount() * sizeof(TTBucket), uint64_t(1) << 20);
  ASSERT_TRUE(transpositionTable.resizeForHash(0));
  EXPECT_EQ(transpositionTable.bits(), 15);
}

TEST_F(TranspositionTableTest, DrawScoreIsNeverStored) {
  // A draw score is dropped entirely, so the first probe misses; later a 9-ply draw neither
  // replaces the 4-ply slot 0 nor fills slot 1, as hashMove2 staying NO_MOVE shows.
  store(KEY_A, BOUND_EXACT, MOVE_1, DRAW_SCORE, plies(4));
  EXPECT_FALSE(probe(KEY_A, 0).decided);
  EXPECT_EQ(searchPly->ttMisses, 1u);

  store(KEY_A, BOUND_EXACT, MOVE_1, 35, plies(4));
  store(KEY_A, BOUND_EXACT, MOVE_2, DRAW_SCORE, plies(9));
  ProbeResult result = probe(KEY_A, 0);
  EXPECT_TRUE(result.decided);
  EXPECT_EQ(result.score, 35);
  EXPECT_EQ(searchPly->hashMove1, MOVE_1);
  EXPECT_EQ(searchPly->hashMove2, NO_MOVE);
}

// Where a second key of the same bucket lands, seen through the hash moves:
// hashMove1 comes from slot 0, hashMove2 from slot 1.
TEST_F(TranspositionTableTest, DeeperResultTakesSlot0AndMovesOldSlot0ToSlot1) {
  struct Case {
    int firstDepth;
    int secondDepth;
    bool secondTakesSlot0;
  };
  // A second key takes slot 0 only when it is strictly deeper, pushing the old slot 0 into slot 1;
  // equal depth goes to slot 1. 191 is kept as 2 plies, compared as 128 units: 129 is deeper, 128
  // is not. Depth 0 beats plies(-1).
  const Case cases[] = {
      {plies(4), plies(6), true},
      {plies(6), plies(4), false},
      {plies(4), plies(4), false},
      // Slot depths are whole plies: 191 is kept as 2 plies, so 129 is deeper.
      {191, 129, true},
      {191, 128, false},
      {plies(-1), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstDepth << " then " << c.secondDepth);
    transpositionTable.clear();
    place(KEY_A, c.firstDepth, MOVE_1);
    place(KEY_B, c.secondDepth, MOVE_2);

    // Which of hashMove1 and hashMove2 holds a key's move shows which slot holds that key.
    probe(KEY_A, 0);
    EXPECT_EQ(searchPly->hashMove1, c.secondTakesSlot0 ? NO_MOVE : MOVE_1);
    EXPECT_EQ(searchPly->hashMove2, c.secondTakesSlot0 ? MOVE_1 : NO_MOVE);
    probe(KEY_B, 0);
    EXPECT_EQ(searchPly->hashMove1, c.secondTakesSlot0 ? MOVE_2 : NO_MOVE);
    EXPECT_EQ(searchPly->hashMove2, c.secondTakesSlot0 ? NO_MOVE : MOVE_2);
  }
}

// A at 8 plies keeps slot 0; B at 6 plies and then C at 1 ply are both shallower, so each lands in
// slot 1 and C evicts B, which then finds no slot.
TEST_F(TranspositionTableTest, Slot1IsAlwaysReplaced) {
  place(KEY_A, plies(8), MOVE_1);
  place(KEY_B, plies(6), MOVE_2);
  place(KEY_C, plies(1), MOVE_3);

  EXPECT_TRUE(probe(KEY_A, 0).decided);
  probe(KEY_B, 0);
  EXPECT_EQ(searchPly->ttSlot, nullptr);
  probe(KEY_C, 0);
  EXPECT_EQ(searchPly->hashMove2, MOVE_3);
}

TEST_F(TranspositionTableTest, StaleSlot0IsOverwrittenRegardlessOfDepth) {
  struct Case {
    int startGeneration;
    int generationsLater;
    bool stale;
  };
  // In these cases slot 0 is stale when the generation has moved on 4 to 7 modulo 8, counted on
  // the five kept bits. A stale slot 0 takes the new key however shallow it is: 1 ply over 20.
  const Case cases[] = {
      {0, 0, false},
      {0, 3, false},
      {0, 4, true},
      {0, 7, true},
      {0, 8, false},
      {0, 11, false},
      {0, 12, true},
      // Slots keep five bits of the generation, which itself wraps at 64:
      // 62 is kept as 30, and 1 and 2 come 3 and 4 generations after it.
      {62, 3, false},
      {62, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startGeneration << " + " << c.generationsLater);
    transpositionTable.clear();
    advanceGenerations(c.startGeneration);
    place(KEY_A, plies(20), MOVE_1);
    advanceGenerations(c.generationsLater);
    place(KEY_B, plies(1), MOVE_2);

    probe(KEY_B, 0);
    EXPECT_EQ(searchPly->hashMove1, c.stale ? MOVE_2 : NO_MOVE);
    // A stale slot 0 is not saved into slot 1.
    probe(KEY_A, 0);
    // When slot 0 was stale, A is dropped instead of being kept in slot 1; otherwise B went to
    // slot 1 and A is still found.
    EXPECT_EQ(searchPly->ttSlot == nullptr, c.stale);
  }
}

TEST_F(TranspositionTableTest, SlotFlagsHoldBoundAndLowFiveGenerationBits) {
  advanceGenerations(37);
  store(KEY_A, BOUND_LOWER, MOVE_1, 10, plies(3));
  probe(KEY_A, 0);
  ASSERT_NE(searchPly->ttSlot, nullptr);
  // The bound sits in the bits below the shift by three, and the generation modulo 32 above them:
  // 37 & 31 = 5, so flags are (5 << 3) | BOUND_LOWER.
  EXPECT_EQ(searchPly->ttSlot->flags, ((37 & 31) << 3) | BOUND_LOWER);
}

TEST_F(TranspositionTableTest, GenerationWrapsAt64AndResetsOnClearAndResize) {
  // The generation runs 0..63 and wraps. Clear and resize both reset it to 0.
  advanceGenerations(63);
  EXPECT_EQ(transpositionTable.generation(), 63);
  transpositionTable.nextGeneration();
  EXPECT_EQ(transpositionTable.generation(), 0);

  advanceGenerations(5);
  transpositionTable.clear();
  EXPECT_EQ(transpositionTable.generation(), 0);
  advanceGenerations(5);
  ASSERT_TRUE(transpositionTable.resize(TEST_BITS + 1));
  EXPECT_EQ(transpositionTable.generation(), 0);
}

TEST_F(TranspositionTableTest, StoreWithoutMoveKeepsTheMoveOfTheSameKeyOnly) {
  // Same key, deeper: slot 0 moves to slot 1 and is rewritten for the same key.
  place(KEY_A, plies(2), MOVE_1);
  store(KEY_A, BOUND_LOWER, NO_MOVE, 100, plies(4));
  probe(KEY_A, plies(4), -INFINITE_SCORE, 50);
  EXPECT_EQ(searchPly->hashMove1, MOVE_1);

  // Different key into slot 0: the old move goes.
  place(KEY_B, plies(6), NO_MOVE);
  probe(KEY_B, 0);
  EXPECT_EQ(searchPly->hashMove1, NO_MOVE);

  // Different key into slot 1: the same.
  place(KEY_C, plies(1), NO_MOVE);
  probe(KEY_C, 0);
  EXPECT_EQ(searchPly->hashMove2, NO_MOVE);
  EXPECT_EQ(transpositionTable.bestMove(KEY_C), NO_MOVE);
}

TEST_F(TranspositionTableTest, MateAndTablebaseScoresAreHeldRelativeToTheNode) {
  struct Case {
    int score;
    int storePly;
    int held;
    int probePly;
    int probed;
  };
  // Scores beyond ±MATE_THRESHOLD are held moved away from zero by the store ply and read back
  // moved toward zero by the probe ply: MATE_SCORE - 10 stored at ply 4 is held as MATE_SCORE - 6
  // and read at ply 6 as MATE_SCORE - 12. ±MATE_THRESHOLD itself and smaller scores pass
  // unchanged.
  const Case cases[] = {
      {MATE_SCORE - 10, 4, MATE_SCORE - 6, 6, MATE_SCORE - 12},
      {-(MATE_SCORE - 10), 4, -(MATE_SCORE - 6), 6, -(MATE_SCORE - 12)},
      {MATE_SCORE - 1, 1, MATE_SCORE, 59, MATE_SCORE - 59},
      {MATE_THRESHOLD + 101, 3, MATE_THRESHOLD + 104, 1, MATE_THRESHOLD + 103},  // tablebase band
      {-(MATE_THRESHOLD + 101), 3, -(MATE_THRESHOLD + 104), 1, -(MATE_THRESHOLD + 103)},
      {MATE_THRESHOLD, 4, MATE_THRESHOLD, 6, MATE_THRESHOLD},
      {-MATE_THRESHOLD, 4, -MATE_THRESHOLD, 6, -MATE_THRESHOLD},
      {-250, 4, -250, 6, -250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    transpositionTable.clear();
    store(KEY_A, BOUND_EXACT, MOVE_1, c.score, plies(2), c.storePly);
    ProbeResult result = probe(KEY_A, plies(2), -INFINITE_SCORE, INFINITE_SCORE, c.probePly);
    ASSERT_NE(searchPly->ttSlot, nullptr);
    EXPECT_EQ(searchPly->ttSlot->score, c.held);
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.score, c.probed);
  }
}

TEST_F(TranspositionTableTest, SlotAppliesOnlyUpToItsDepth) {
  constexpr int TABLEBASE_DEPTH = plies(60);
  // The slot decides every probe up to its 60 plies, negative depths included, returning its score
  // far above beta 10. One unit deeper it is ignored, and the window stays as given.
  store(KEY_A, BOUND_TABLEBASE, NO_MOVE, MATE_SCORE - 40, TABLEBASE_DEPTH, 3);
  for (int depth : {-plies(3), 0, 1, plies(1), plies(30), TABLEBASE_DEPTH}) {
    SCOPED_TRACE(depth);
    ProbeResult result = probe(KEY_A, depth, -10, 10, 3);
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.score, MATE_SCORE - 40);
  }
  ProbeResult tooDeep = probe(KEY_A, TABLEBASE_DEPTH + 1, -10, 10, 3);
  EXPECT_FALSE(tooDeep.decided);
  EXPECT_EQ(tooDeep.alpha, -10);
  EXPECT_EQ(tooDeep.beta, 10);
}

TEST_F(TranspositionTableTest, DepthBeyondSlotRangeSaturates) {
  struct Case {
    int depth;
    int held;
  };
  // Depth is held in whole plies within -128..127. plies(130) saturates to 127 and plies(-130) to
  // -128, plies(127) + 63 truncates to 127, and -1 unit floors to -1 ply. The probes show that the
  // slot applies exactly up to its held depth.
  const Case cases[] = {{plies(130), 127}, {plies(-130), -128}, {plies(127) + 63, 127}, {-1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    transpositionTable.clear();
    store(KEY_A, BOUND_EXACT, MOVE_1, 5, c.depth);
    EXPECT_TRUE(probe(KEY_A, plies(c.held)).decided);
    EXPECT_FALSE(probe(KEY_A, plies(c.held) + 1).decided);
    EXPECT_EQ(searchPly->ttSlot->depth, c.held);
  }
}

TEST_F(TranspositionTableTest, BoundsDecideOrNarrowTheWindow) {
  struct Case {
    int bound;
    int score;
    int alpha, beta;
    bool decided;
    int expectedAlpha, expectedBeta;  // the window when not decided
  };
  // Exact decides even outside the window. A lower bound decides when score >= beta, otherwise
  // alpha becomes max(alpha, score - 1): 100 with 50..200 gives 99. An upper bound decides when
  // score <= alpha, otherwise beta becomes min(beta, score + 1): 100 gives 101.
  const Case cases[] = {
      {BOUND_EXACT, 120, 150, 160, true, 0, 0},      {BOUND_LOWER, 200, 50, 200, true, 0, 0},
      {BOUND_LOWER, 250, 50, 200, true, 0, 0},       {BOUND_LOWER, 100, 50, 200, false, 99, 200},
      {BOUND_LOWER, 100, 120, 200, false, 120, 200}, {BOUND_UPPER, 50, 50, 200, true, 0, 0},
      {BOUND_UPPER, 20, 50, 200, true, 0, 0},        {BOUND_UPPER, 100, 50, 200, false, 50, 101},
      {BOUND_UPPER, 100, 50, 90, false, 50, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bound " << c.bound << " score " << c.score);
    transpositionTable.clear();
    store(KEY_A, c.bound, MOVE_1, c.score, plies(5));
    ProbeResult result = probe(KEY_A, plies(5), c.alpha, c.beta);
    EXPECT_EQ(result.decided, c.decided);
    if (c.decided) {
      EXPECT_EQ(result.score, c.score);
    } else {
      EXPECT_EQ(result.alpha, c.expectedAlpha);
      EXPECT_EQ(result.beta, c.expectedBeta);
    }
    EXPECT_EQ(searchPly->hashMove1, MOVE_1);
  }
}

TEST_F(TranspositionTableTest, ShallowSlotGivesOnlyItsMove) {
  store(KEY_A, BOUND_LOWER, MOVE_1, 500, plies(2));
  // One unit too deep, the slot still counts as a hit and gives its move, but leaves the window
  // alone, although 500 is above beta.
  ProbeResult result = probe(KEY_A, plies(2) + 1, 0, 100);
  EXPECT_FALSE(result.decided);
  EXPECT_EQ(result.alpha, 0);
  EXPECT_EQ(result.beta, 100);
  EXPECT_EQ(searchPly->hashMove1, MOVE_1);
  EXPECT_EQ(searchPly->ttHits, 1u);
}

TEST_F(TranspositionTableTest, Slot1DecidesWithTheWindowSlot0Narrowed) {
  // The shallower store of the same key goes to slot 1. Slot 0's lower bound raises alpha to 99,
  // then slot 1's upper bound 99 <= 99 decides. ttSlot stays on slot 0, and the probe counts a
  // single hit.
  store(KEY_A, BOUND_LOWER, MOVE_1, 100, plies(6));
  store(KEY_A, BOUND_UPPER, MOVE_2, 99, plies(3));
  ProbeResult result = probe(KEY_A, plies(3), 50, 200);
  EXPECT_TRUE(result.decided);
  EXPECT_EQ(result.score, 99);
  EXPECT_EQ(searchPly->hashMove1, MOVE_1);
  EXPECT_EQ(searchPly->hashMove2, MOVE_2);
  EXPECT_EQ(searchPly->ttSlot->move, MOVE_1);
  EXPECT_EQ(searchPly->ttHits, 1u);

  // Slot 1 too shallow: slot 0's narrowing is all.
  result = probe(KEY_A, plies(4), 50, 200);
  EXPECT_FALSE(result.decided);
  EXPECT_EQ(result.alpha, 99);
  EXPECT_EQ(result.beta, 200);
}

TEST_F(TranspositionTableTest, DecidingSlot0EndsTheProbe) {
  // Slot 0's exact score decides first, so slot 1 is never read and hashMove2 stays NO_MOVE,
  // though slot 1 holds A with MOVE_2.
  store(KEY_A, BOUND_EXACT, MOVE_1, 30, plies(6));
  store(KEY_A, BOUND_EXACT, MOVE_2, 40, plies(3));
  ProbeResult result = probe(KEY_A, plies(3));
  EXPECT_TRUE(result.decided);
  EXPECT_EQ(result.score, 30);
  EXPECT_EQ(searchPly->hashMove2, NO_MOVE);
}

TEST_F(TranspositionTableTest, ProbeCountsOneHitOrOneMissAndRecordsTheSlot) {
  // A miss clears both hash moves, preset here to MOVE_3, and sets ttSlot to null.
  searchPly->hashMove1 = MOVE_3;
  searchPly->hashMove2 = MOVE_3;
  probe(KEY_A, 0);
  EXPECT_EQ(searchPly->ttMisses, 1u);
  EXPECT_EQ(searchPly->ttHits, 0u);
  EXPECT_EQ(searchPly->ttSlot, nullptr);
  EXPECT_EQ(searchPly->hashMove1, NO_MOVE);
  EXPECT_EQ(searchPly->hashMove2, NO_MOVE);

  place(KEY_B, plies(5), MOVE_2);
  place(KEY_A, plies(1), MOVE_1);
  // With the key only in slot 1, ttSlot points there and the move comes back as hashMove2.
  probe(KEY_A, 0);
  EXPECT_EQ(searchPly->ttHits, 1u);
  ASSERT_NE(searchPly->ttSlot, nullptr);
  EXPECT_EQ(searchPly->ttSlot->key, KEY_A);
  EXPECT_EQ(searchPly->hashMove1, NO_MOVE);
  EXPECT_EQ(searchPly->hashMove2, MOVE_1);

  place(KEY_A, plies(8), MOVE_3);
  // When both slots hold the key, ttSlot is slot 0 (9 plies) and both moves come back, though a
  // probe at 10 plies is too deep to decide.
  place(KEY_A, plies(9), MOVE_2);  // slot 0 moves to slot 1: the key is in both
  probe(KEY_A, plies(10));
  EXPECT_EQ(searchPly->ttHits, 2u);
  EXPECT_EQ(searchPly->ttMisses, 1u);
  EXPECT_EQ(searchPly->ttSlot->depth, 9);
  EXPECT_EQ(searchPly->hashMove1, MOVE_2);
  EXPECT_EQ(searchPly->hashMove2, MOVE_3);

  probe(KEY_OTHER_BUCKET, 0);
  EXPECT_EQ(searchPly->ttMisses, 2u);
}

TEST_F(TranspositionTableTest, BestMoveFollowsTheSlotRules) {
  struct Store {
    int generationsBefore;
    uint64_t key;
    int depth;
    Move move;
  };
  struct Case {
    const char* name;
    std::vector<Store> stores;
    Move expected;
  };
  // bestMove takes slot 0's move for the key at any depth, unless slot 1 holds the key strictly
  // deeper; slot 1's move counts only at depth 0 or more. In "strictly deeper slot 1", slot 0
  // inherits MOVE_2 and pushes a 6-ply copy to slot 1; four generations on slot 0 is stale,
  // rewritten at 2 plies, so slot 1 wins.
  const Case cases[] = {
      {"slot 0 alone", {{0, KEY_A, plies(4), MOVE_1}}, MOVE_1},
      {"slot 0 at negative depth", {{0, KEY_A, -1, MOVE_1}}, MOVE_1},
      {"slot 0 over shallower slot 1", {{0, KEY_A, plies(2), MOVE_2}, {0, KEY_A, plies(4), MOVE_1}}, MOVE_1},
      {"slot 0 over equally deep slot 1", {{0, KEY_A, plies(4), MOVE_2}, {0, KEY_A, plies(4), MOVE_1}}, MOVE_2},
      // Slot 0 gets stale and is rewritten shallower for the same key.
      {"strictly deeper slot 1",
       {{0, KEY_A, plies(6), MOVE_2}, {0, KEY_A, plies(8), NO_MOVE}, {4, KEY_A, plies(2), MOVE_1}},
       MOVE_2},
      {"slot 0 without move", {{0, KEY_A, plies(6), NO_MOVE}, {0, KEY_A, plies(2), MOVE_2}}, MOVE_2},
      {"slot 1 at depth 0", {{0, KEY_B, plies(4), MOVE_1}, {0, KEY_A, 0, MOVE_2}}, MOVE_2},
      {"slot 1 at negative depth", {{0, KEY_B, plies(4), MOVE_1}, {0, KEY_A, -1, MOVE_2}}, NO_MOVE},
      {"other keys only", {{0, KEY_B, plies(4), MOVE_1}, {0, KEY_C, plies(2), MOVE_2}}, NO_MOVE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transpositionTable.clear();
    for (const Store& s : c.stores) {
      advanceGenerations(s.generationsBefore);
      place(s.key, s.depth, s.move);
    }
    EXPECT_EQ(transpositionTable.bestMove(KEY_A), c.expected);
  }
}

TEST_F(TranspositionTableTest, PositionsFromFenFindTheirOwnSlots) {
  const char* fens[] = {START_FEN, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                        "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"};
  const Move moves[] = {MOVE_1, MOVE_2, MOVE_3};
  for (int i = 0; i < 3; i++) {
    ASSERT_TRUE(board.setFen(fens[i]));
    // Real positions are stored here, so keys come from setFen's hash, and bestMove then takes
    // that hash directly.
    transpositionTable.store(board, BOUND_EXACT, moves[i], 10 * i, plies(3), 0);
  }
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(fens[i]);
    Board position;
    ASSERT_TRUE(position.setFen(fens[i]));
    EXPECT_EQ(transpositionTable.bestMove(position.hash), moves[i]);
  }
}

TEST_F(TranspositionTableTest, ClearEmptiesEverySlot) {
  for (uint64_t key : {KEY_A, KEY_B, KEY_C, KEY_OTHER_BUCKET}) place(key, plies(3), MOVE_1);
  advanceGenerations(3);
  transpositionTable.clear();
  EXPECT_EQ(transpositionTable.generation(), 0);
  for (uint64_t key : {KEY_A, KEY_B, KEY_C, KEY_OTHER_BUCKET}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(probe(key, 0).decided);
    EXPECT_EQ(searchPly->ttSlot, nullptr);
    EXPECT_EQ(transpositionTable.bestMove(key), NO_MOVE);
  }
  EXPECT_EQ(searchPly->ttMisses, 4u);
}

TEST_F(TranspositionTableTest, ResizeEmptiesTheTable) {
  place(KEY_A, plies(3), MOVE_1);
  ASSERT_TRUE(transpositionTable.resize(TEST_BITS + 2));
  EXPECT_EQ(transpositionTable.bits(), TEST_BITS + 2);
  EXPECT_EQ(transpositionTable.bucketCount(), uint64_t(1) << (TEST_BITS + 2));
  EXPECT_EQ(transpositionTable.bestMove(KEY_A), NO_MOVE);
  // Keys that shared a bucket below are told apart by the wider index now.
  place(KEY_A, plies(3), MOVE_1);
  // Flipping bit 11 changes the 12-bit index but not the old 10-bit one, so this deeper entry
  // lands in another bucket and A keeps slot 0.
  place(KEY_A ^ (uint64_t(1) << (TEST_BITS + 1)), plies(5), MOVE_2);
  probe(KEY_A, 0);
  EXPECT_EQ(searchPly->hashMove1, MOVE_1);
}

TEST_F(TranspositionTableTest, FailedResizeKeepsTheOldTable) {
  advanceGenerations(2);
  store(KEY_A, BOUND_EXACT, MOVE_1, 77, plies(3));
  // Each width here is refused. The call returns false and prints a message ending in "Not enough
  // memory \r\n!" on stderr. The width, generation and stored entry are kept, and the table still
  // accepts new stores afterwards.
  for (int bits : {45, TranspositionTable::MAX_BITS, TranspositionTable::MAX_BITS + 1, 64, -1}) {
    SCOPED_TRACE(bits);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(transpositionTable.resize(bits));
    // Under AddressSanitizer its own line on the refused allocation comes first.
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(message.ends_with("Not enough memory \r\n!")) << message;
    EXPECT_EQ(transpositionTable.bits(), TEST_BITS);
    EXPECT_EQ(transpositionTable.generation(), 2);
    ProbeResult result = probe(KEY_A, plies(3));
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.score, 77);
    EXPECT_EQ(transpositionTable.bestMove(KEY_A), MOVE_1);
  }
  place(KEY_B, plies(9), MOVE_2);
  EXPECT_EQ(transpositionTable.bestMove(KEY_B), MOVE_2);
}

}  // namespace
