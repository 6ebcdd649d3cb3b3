// orvane-match: plays a match between two engines and referees every game.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "match/elo.h"
#include "match/match_options.h"
#include "match/match_runner.h"
#include "match/openings.h"

namespace {

// Exit code for bad usage or options, unreadable openings, or any match error.
constexpr int EXIT_MATCH_FAILED = 1;

void printSummary(const MatchOptions& options, const MatchSummary& summary) {
  const MatchScore& score = summary.score;
  std::printf("Score of %s vs %s: %lld-%lld-%lld (W-D-L) in %lld games\n", summary.names[0].c_str(),
              summary.names[1].c_str(), (long long)score.wins(), (long long)score.draws(), (long long)score.losses(),
              (long long)score.games());
  // Elo is printed only when valid, so a match with no games, or with every point to one side,
  // shows no Elo line.
  EloEstimate elo = estimateElo(score.wins(), score.draws(), score.losses());
  if (elo.valid) std::printf("Elo difference: %+.1f +/- %.1f (95%%)\n", elo.elo, elo.error);
  const Pentanomial& pairs = score.pentanomial();
  // The LLR is printed even when the SPRT did not stop the match; the bounds depend only on alpha
  // and beta.
  SprtBounds bounds = sprtBounds(options.sprt.alpha, options.sprt.beta);
  double llr = pentanomialLlr(pairs, options.sprt.elo0, options.sprt.elo1);
  std::printf("Pairs (0, 0.5, 1, 1.5, 2 points): %lld %lld %lld %lld %lld\n", (long long)pairs.counts[0],
              (long long)pairs.counts[1], (long long)pairs.counts[2], (long long)pairs.counts[3],
              (long long)pairs.counts[4]);
  // A verdict appears only when the SPRT stopped the match: an LLR at or above the upper bound
  // accepts H1, and any other value H0.
  std::printf("SPRT Elo [%g, %g] alpha %g beta %g: LLR %.2f (%.2f, %.2f)%s\n", options.sprt.elo0, options.sprt.elo1,
              options.sprt.alpha, options.sprt.beta, llr, bounds.lower, bounds.upper,
              !summary.sprtStopped  ? ""
              : llr >= bounds.upper ? ": H1 accepted"
                                    : ": H0 accepted");
  // One line per engine, with the fault summary the score keeps for it.
  for (int e = 0; e < 2; e++)
    std::printf("Faults of %s: %s\n", summary.names[e].c_str(), score.faultSummary(e).c_str());
  std::printf("PGN: %s\n", options.pgnPath.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // No arguments at all is an error, with usage on stderr and exit 1; --help or -h prints it on
  // stdout and exits 0.
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
    std::fputs(matchUsage(), arguments.empty() ? stderr : stdout);
    return arguments.empty() ? EXIT_MATCH_FAILED : 0;
  }
  MatchOptions options;
  std::string error;
  if (!parseMatchOptions(arguments, options, error)) {
    std::fprintf(stderr, "orvane-match: %s\n\n%s", error.c_str(), matchUsage());
    return EXIT_MATCH_FAILED;
  }
  // Board tables are set up before any opening is read or any game is played.
  initBoardTables();
  std::vector<Opening> openings;
  if (!readOpenings(options.openingsPath, openings, error)) {
    std::fprintf(stderr, "orvane-match: %s\n", error.c_str());
    return EXIT_MATCH_FAILED;
  }
  // How progress is drawn depends on whether stdout is a terminal.
  ProgressLine progress(stdout, isatty(STDOUT_FILENO));
  MatchSummary summary = runMatch(options, openings, progress);
  if (!summary.error.empty()) std::fprintf(stderr, "orvane-match: %s\n", summary.error.c_str());
  // An error with no finished games exits without a summary. With some games played, the partial
  // summary is still printed, and the exit code still reports the error.
  if (summary.games.empty() && !summary.error.empty()) return EXIT_MATCH_FAILED;
  printSummary(options, summary);
  return summary.error.empty() ? 0 : EXIT_MATCH_FAILED;
}
