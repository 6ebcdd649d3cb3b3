#include "search/transposition_table.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "search/score.h"

TranspositionTable transpositionTable;

namespace {

constexpr int BOUND_BITS = 3;
constexpr int BOUND_MASK = (1 << BOUND_BITS) - 1;
constexpr int GENERATION_COUNT = 64;
// The stale test looks at the generation difference modulo 8: the current
// and the three previous generations are fresh, the next four stale.
constexpr int AGE_MASK = 7;
constexpr int STALE_AGE = 4;
// The buckets start on a 2 MB boundary, so that the kernel can back the whole
// table with huge pages: a probe is a random access into many megabytes, and
// with small pages nearly every probe would also miss the address cache.
constexpr uint64_t HUGE_PAGE = uint64_t(1) << 21;
constexpr int BUCKET_SHIFT = std::countr_zero(sizeof(TTBucket));
constexpr int MEGABYTE_SHIFT = 20;
constexpr int PLY_SHIFT = std::countr_zero(unsigned(ONE_PLY));
constexpr int MIN_SLOT_DEPTH = std::numeric_limits<int8_t>::min();
constexpr int MAX_SLOT_DEPTH = std::numeric_limits<int8_t>::max();

// Mate and tablebase scores count plies from the root; a slot holds them
// counted from its own node, so that they are right wherever it is found.
int toStoredScore(int score, int ply) {
  if (score > MATE_THRESHOLD) return score + ply;
  if (score < -MATE_THRESHOLD) return score - ply;
  return score;
}

int fromStoredScore(int stored, int ply) {
  if (stored > MATE_THRESHOLD) return stored - ply;
  if (stored < -MATE_THRESHOLD) return stored + ply;
  return stored;
}

// Whole plies, rounded down (-1/64 ply gives -1); depths beyond the int8
// range saturate instead of wrapping to the other sign.
int8_t toStoredDepth(int depth) { return int8_t(std::clamp(depth >> PLY_SHIFT, MIN_SLOT_DEPTH, MAX_SLOT_DEPTH)); }

// Applies a matching slot that was searched deep enough: true with `score`
// when it decides the node, otherwise the window narrowed by its bound.
bool applySlot(const TTSlot& slot, int depth, int ply, int& alpha, int& beta, int& score) {
  if (slot.depth * ONE_PLY < depth) return false;
  int s = fromStoredScore(slot.score, ply);
  switch (slot.flags & BOUND_MASK) {
    case BOUND_EXACT:
    case BOUND_TABLEBASE: score = s; return true;
    case BOUND_LOWER:
      if (s >= beta) {
        score = s;
        return true;
      }
      alpha = std::max(alpha, s - 1);
      return false;
    case BOUND_UPPER:
      if (s <= alpha) {
        score = s;
        return true;
      }
      beta = std::min(beta, s + 1);
      return false;
    default: return false;
  }
}

// A hint only: where the system has no huge pages the table works the same.
void askForHugePages(void* start, uint64_t bytes) {
#ifdef MADV_HUGEPAGE
  madvise(start, bytes, MADV_HUGEPAGE);
#else
  (void)start;
  (void)bytes;
#endif
}

}  // namespace

TranspositionTable::TranspositionTable() { resize(INITIAL_BITS); }

TranspositionTable::~TranspositionTable() { releaseStorage(); }

void TranspositionTable::releaseStorage() {
  std::free(allocation_);
  allocation_ = nullptr;
  buckets_ = &singleBucket_;
}

bool TranspositionTable::resize(int bits) {
  // calloc hands out zero pages without touching them; the extra huge page
  // lets the buckets start on a huge-page boundary (so also on a cache line:
  // no bucket spans two lines). The part before that boundary is never used.
  void* allocation = nullptr;
  bool sizeFits = bits >= 0 && bits <= MAX_BITS;
  uint64_t bytes = sizeFits ? uint64_t(1) << (bits + BUCKET_SHIFT) : 0;
  if (sizeFits) allocation = std::calloc(1, bytes + HUGE_PAGE);
  if (allocation == nullptr) {
    std::fputs("Not enough memory \r\n!", stderr);
    return false;
  }
  releaseStorage();
  allocation_ = allocation;
  uintptr_t address = reinterpret_cast<uintptr_t>(allocation);
  buckets_ = reinterpret_cast<TTBucket*>((address + HUGE_PAGE - 1) & ~uintptr_t(HUGE_PAGE - 1));
  askForHugePages(buckets_, bytes);
  bits_ = bits;
  mask_ = bucketCount() - 1;
  generation_ = 0;
  return true;
}

int TranspositionTable::bitsForHash(int32_t megabytes) {
  uint64_t clamped = uint64_t(std::clamp(megabytes, MIN_HASH_MB, MAX_HASH_MB));
  uint64_t buckets = (clamped << MEGABYTE_SHIFT) >> BUCKET_SHIFT;
  return std::bit_width(buckets) - 1;
}

bool TranspositionTable::resizeForHash(int32_t megabytes) { return resize(bitsForHash(megabytes)); }

void TranspositionTable::clear() {
  std::memset(static_cast<void*>(buckets_), 0, bucketCount() * sizeof(TTBucket));
  generation_ = 0;
}

void TranspositionTable::nextGeneration() { generation_ = (generation_ + 1) & (GENERATION_COUNT - 1); }

bool TranspositionTable::isStale(const TTSlot& slot) const {
  return ((generation_ - (slot.flags >> BOUND_BITS)) & AGE_MASK) >= STALE_AGE;
}

void TranspositionTable::store(const Board& board, int bound, Move move, int score, int depth, int ply) {
  if (score == DRAW_SCORE) return;
  TTBucket& bucket = buckets_[board.hash & mask_];
  TTSlot& preferred = bucket.slots[0];
  TTSlot* target = &preferred;
  if ((preferred.flags & BOUND_MASK) != BOUND_NONE && !isStale(preferred)) {
    if (preferred.depth * ONE_PLY >= depth) target = &bucket.slots[1];
    else bucket.slots[1] = preferred;
  }
  target->score = int16_t(toStoredScore(score, ply));
  target->depth = toStoredDepth(depth);
  target->flags = uint8_t((generation_ << BOUND_BITS) + bound);
  if (target->key != board.hash) {
    target->key = board.hash;
    target->move = uint16_t(move);
  } else if (move != NO_MOVE) {
    target->move = uint16_t(move);
  }
}

bool TranspositionTable::probe(const Board& board, int depth, int& alpha, int& beta, SearchPly& searchPly, int& score) {
  searchPly.hashMove1 = NO_MOVE;
  searchPly.hashMove2 = NO_MOVE;
  TTBucket& bucket = buckets_[board.hash & mask_];
  TTSlot& preferred = bucket.slots[0];
  TTSlot& second = bucket.slots[1];
  bool preferredMatches = preferred.key == board.hash;
  bool secondMatches = second.key == board.hash;
  if (!preferredMatches && !secondMatches) {
    searchPly.ttMisses++;
    searchPly.ttSlot = nullptr;
    return false;
  }
  searchPly.ttHits++;
  if (preferredMatches) {
    searchPly.ttSlot = &preferred;
    searchPly.hashMove1 = preferred.move;
    if (applySlot(preferred, depth, searchPly.ply, alpha, beta, score)) return true;
  } else {
    searchPly.ttSlot = &second;
  }
  if (!secondMatches) return false;
  searchPly.hashMove2 = second.move;
  return applySlot(second, depth, searchPly.ply, alpha, beta, score);
}

Move TranspositionTable::bestMove(uint64_t key) const {
  const TTSlot& preferred = buckets_[key & mask_].slots[0];
  const TTSlot& second = buckets_[key & mask_].slots[1];
  bool preferredHasMove = preferred.key == key && preferred.move != NO_MOVE;
  bool secondHasMove = second.key == key && second.move != NO_MOVE;
  if (preferredHasMove) return secondHasMove && second.depth > preferred.depth ? second.move : preferred.move;
  if (secondHasMove && second.depth >= 0) return second.move;
  return NO_MOVE;
}
