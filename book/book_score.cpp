#include <cmath>

#include "book/book.h"
#include "config/params.h"

namespace {

constexpr double PERCENT = 100.0;
constexpr double EVEN_SCORE = 0.5;
// The prior favours the side to move by this much.
constexpr double SIDE_TO_MOVE_BONUS = 0.04;
// After n games the prior keeps the weight exp(-n^2 / PRIOR_FADE).
constexpr double PRIOR_FADE = 100.0;

}  // namespace

double bookPositionScore(const Book& book, uint64_t key) {
  double prior = params::book_white_advantage / PERCENT + EVEN_SCORE;
  const BookEntry* entry = book.find(key);
  if (!entry) return prior;
  uint32_t games = gamesCounted(*entry);
  if (games == 0) return prior;
  double whiteFraction = double(entry->whitePoints) / games;
  double n = games;
  double priorWeight = std::exp(-n * n / PRIOR_FADE);
  double sidePrior = book.board->sideToMove() == WHITE ? prior + SIDE_TO_MOVE_BONUS : prior - SIDE_TO_MOVE_BONUS;
  return (1 - priorWeight) * whiteFraction + priorWeight * sidePrior;
}

double mixedBookScore(const Books& books, uint64_t key) {
  double learnWeight = params::book_mix / PERCENT;
  return learnWeight * bookPositionScore(books.learn, key) + (1 - learnWeight) * bookPositionScore(books.main, key);
}
