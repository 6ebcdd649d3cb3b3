#pragma once

#include <cstdint>

#include "board/board.h"
#include "search/search_ply.h"

// One stored search result, 16 bytes.
//  - key: the full Board::hash, told apart from other positions of the bucket;
//  - move: the 16-bit move word of the best or refuting move, 0 for none;
//  - score: mate and tablebase scores are held relative to the stored node
//    (distance to mate from that node), other scores as they are;
//  - flags: bits 0-2 the Bound, bits 3-7 the low five bits of the table's
//    generation at store time;
//  - depth: the search depth in whole plies (depth in 1/64 ply >> 6,
//    arithmetic, saturated to the int8 range).
// A never written slot is all zeros: BOUND_NONE, no move.
struct TTSlot {
  uint64_t key;
  uint16_t move;
  int16_t score;
  uint8_t flags;
  int8_t depth;
};
static_assert(sizeof(TTSlot) == 16);

// Slot 0 prefers depth: a store replaces it when it is empty, stale (written
// four to seven generations ago, modulo 8) or shallower than the new result,
// and in the last case its old content first moves to slot 1. Every other
// store goes to slot 1. The slot is chosen before the keys are compared, so
// the same key may sit in both slots.
struct TTBucket {
  TTSlot slots[2];
};
static_assert(sizeof(TTBucket) == 32);

// The process-wide table of search results, 2^bits buckets, indexed by the
// low bits of the position's hash. Only the search thread reads and writes it
// during a search; resize and clear run between searches.
//
// Invariant: buckets_ always points to 2^bits_ zero-initialised or written
// buckets, so probe and store never test for missing storage. If even the
// first allocation fails, the table works with a single built-in bucket.
class TranspositionTable {
 public:
  static constexpr int INITIAL_BITS = 19;
  // 2^MAX_BITS buckets of 32 bytes still have a byte count that fits in 64 bits.
  static constexpr int MAX_BITS = 58;
  static constexpr int32_t MIN_HASH_MB = 1;
  static constexpr int32_t MAX_HASH_MB = 1024;

  TranspositionTable();
  ~TranspositionTable();
  TranspositionTable(const TranspositionTable&) = delete;
  TranspositionTable& operator=(const TranspositionTable&) = delete;

  // Replaces the storage by 2^bits zero-filled buckets and resets the
  // generation. When the allocation fails (or bits lies outside 0..MAX_BITS)
  // the old table stays in use with its contents and generation, the failure
  // is reported on standard error and false is returned.
  bool resize(int bits);
  // Resizes to the largest power of two of buckets that fits in `megabytes`,
  // the value clamped to MIN_HASH_MB..MAX_HASH_MB.
  bool resizeForHash(int32_t megabytes);
  // Empties every slot and resets the generation.
  void clear();
  // Advances the generation (modulo 64) at the start of a search.
  void nextGeneration();

  // Keeps a node's result; DRAW_SCORE is never stored. depth in 1/64 ply,
  // ply the node's distance from the root.
  void store(const Board& board, int bound, Move move, int score, int depth, int ply);
  // Looks the position up for the main search at `searchPly` (whose ply makes
  // mate scores root-relative again): clears and sets its hash moves, ttSlot
  // and hit or miss counter. Returns true with `score` set when a slot decides
  // the node; otherwise it may have narrowed alpha and beta, keeping a
  // bound's score strictly inside the window.
  bool probe(const Board& board, int depth, int& alpha, int& beta, SearchPly& searchPly, int& score);
  // Starts loading the bucket of `hash` into the cache, so that a probe soon
  // after finds it there.
  void prefetch(uint64_t hash) const { __builtin_prefetch(&buckets_[hash & mask_]); }
  // The move that lengthens a principal variation from the position with
  // this key, or NO_MOVE.
  Move bestMove(uint64_t key) const;

  int bits() const { return bits_; }
  uint64_t bucketCount() const { return uint64_t(1) << bits_; }
  int generation() const { return generation_; }

  // Bucket count exponent for a Hash setting: the largest b with 2^b buckets
  // of 32 bytes in the clamped number of megabytes.
  static int bitsForHash(int32_t megabytes);

 private:
  bool isStale(const TTSlot& slot) const;
  void releaseStorage();

  TTBucket singleBucket_{};             // the storage while no allocation has succeeded
  void* allocation_ = nullptr;          // what the allocator returned, null for singleBucket_
  TTBucket* buckets_ = &singleBucket_;  // allocation_ rounded up to a cache line
  uint64_t mask_ = 0;
  int bits_ = 0;
  int generation_ = 0;
};

extern TranspositionTable transpositionTable;
