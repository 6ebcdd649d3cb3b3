/*
 * Collects each test's outcome and the search counters of its search, then prints them once the
 * run ends. add appends a result, updates the solved count, the unsolved names and the solution
 * totals, and sums the counters into sums_. print writes the table, the counts and the statistics
 * derived from those totals.
 */
#include "tools/suite_summary.h"

#include "search/counter_sums.h"
#include "search/score.h"

namespace {

// Each table is framed by this line, with carriage return and line feed on both sides so that it
// stands on a line of its own.
constexpr const char* SEPARATOR = "\r\n================================================================\r\n";
constexpr double PERCENT = 100.0;
constexpr double MS_PER_SECOND = 1000.0;

}  // namespace

bool SuiteSummary::add(const TestResult& result, const SearchCounters& counters) {
  // The refusal comes before anything is counted, so the totals always match the table, and with
  // the constructor's reservation the vector never reallocates.
  if (results_.size() >= MAX_TESTS) return false;
  results_.push_back(result);
  if (result.solved) {
    solved_++;
  } else {
    unsolvedNames_ += result.name + ", ";
  }
  nodesToSolution_ += result.nodesToSolution;
  solutionMs_ += result.solutionMs;
  addCounters(sums_, counters);
  return true;
}

void SuiteSummary::print(std::FILE* out, double runSeconds) const {
  printTable(out);
  std::fprintf(out, "%d/%d solved.\r\n", solved_, int(results_.size()));
  std::fprintf(out, "Not solved: %s\r\n", unsolvedNames_.c_str());
  printStatistics(out, runSeconds);
  std::fflush(out);
}

void SuiteSummary::printTable(std::FILE* out) const {
  std::fputs(SEPARATOR, out);
  for (const TestResult& result : results_) {
    // '*' marks an unsolved test, and %-30.30s pads or cuts the name to exactly 30 characters so
    // that the columns line up.
    std::fprintf(out, "%c | %-30.30s| %4d |%9llu | %2d |%6d\r\n", result.solved ? ' ' : '*', result.name.c_str(),
                 result.seconds, static_cast<unsigned long long>(result.nodesToSolution), result.depth, result.score);
  }
  std::fputs(SEPARATOR, out);
}

void SuiteSummary::printStatistics(std::FILE* out, double runSeconds) const {
  const SearchCounters& s = sums_;
  // Ratios follow floating-point rules: a zero denominator prints inf or nan.
  auto percent = [](double part, double whole) { return PERCENT * part / whole; };
  std::fprintf(out, "Fail High after 1: %.2lf %%\r\n", percent(double(s.failHighsFirst), double(s.failHighs)));
  std::fprintf(out, "Beta Efficency   : %.2lf %%\r\n", percent(s.betaEfficiency, double(s.failHighs)));
  std::fprintf(out, "Qsearch          : %.2lf %%\r\n", percent(double(s.qNodes), double(s.nodes)));
  // Hits are taken over all lookups, hits plus misses: for example, 300 hits and 700 misses print
  // 30.00 %.
  std::fprintf(out, "Hash hit         : %.2lf %%\r\n", percent(double(s.ttHits), double(s.ttHits + s.ttMisses)));
  std::fprintf(out, "PVS researchs    : %.2lf %%\r\n", percent(double(s.researches), double(s.zeroWindowSearches)));
  std::fprintf(out, "Full eval        : %.2lf %%\r\n", percent(double(s.fullEvals), double(s.evalCalls)));
  std::fprintf(out, "UnsortedMoves    : %.2lf %%\r\n",
               percent(double(s.unscoredMoves), double(s.scoredMoves + s.unscoredMoves)));
  std::fprintf(out, "Total nodes to solution: %.0lf\r\n", double(nodesToSolution_));
  std::fprintf(out, "Total nodes            : %.0lf\r\n", double(s.nodes));
  std::fprintf(out, "Total solution time    : %.2lf sek\r\n", double(solutionMs_) / MS_PER_SECOND);
  std::fprintf(out, "Total time             : %.2lf sek\r\n", runSeconds);
  std::fprintf(out, "Total NPS              : %.2lf n/sek\r\n", double(s.nodes) / runSeconds);
  double upper = double(s.resultCount[BOUND_UPPER]);
  double exact = double(s.resultCount[BOUND_EXACT]);
  double lower = double(s.resultCount[BOUND_LOWER]);
  // The three bound counts share out all counted results: 30 upper, 10 exact and 60 lower print
  // 30.00%, 10.00%, 60.00% on the second line.
  double all = upper + exact + lower;
  std::fprintf(out, "Node Types (Upper,Exact,Lower): %.0lf, %.0lf, %.0lf\r\n", upper, exact, lower);
  std::fprintf(out, "           (%.2lf%%, %.2lf%%, %.2lf%%)\r\n", percent(upper, all), percent(exact, all),
               percent(lower, all));
}
