/*
 * Checks the match rules that need no engine: score-run adjudication, the game clock and its
 * deadlines, clock text and tags, and command-line parsing of match options with their exact error
 * messages. Each table case runs on fresh objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "match/adjudication.h"
#include "match/match_options.h"
#include "match/time_control.h"

namespace {

// One adjudication scenario: scores from White's view, fed on consecutive plies, and the outcome
// expected after the last one.
struct AdjudicationCase {
  const char* name;
  std::vector<int32_t> whiteScores;  // one per move from ply `firstPly`; 99999 = no score
  int32_t firstPly;
  GameOutcome outcome;
};

// Turns a table entry into a record call that has no score.
constexpr int32_t NO_SCORE = 99999;

// Win: 500 cp or more for one side on 4 plies in a row. Draw: within 10 cp of zero on 6 plies in a
// row, counting only plies from 40 on.
AdjudicationRules rules() {
  AdjudicationRules rules;
  rules.win = true;
  rules.winScore = 500;
  rules.winPlies = 4;
  rules.draw = true;
  rules.drawScore = 10;
  rules.drawPlies = 6;
  rules.drawFromPly = 40;
  return rules;
}

// In the first case plies 11 to 14 score 500 to 800, four at or above 500, so White wins. In "from
// ply 40 on" plies 35 to 45 are fed and plies 40 to 45 give six level scores, while the case
// starting at 34 reaches only ply 40. The alternating signs in "engines disagree" never give
// either side two plies in a row.
const AdjudicationCase ADJUDICATION_CASES[] = {
    {"four moves beyond 500 for White", {100, 500, 600, 700, 800}, 10, GameOutcome::WHITE_WINS},
    {"three are not enough", {500, 600, 700}, 10, GameOutcome::UNFINISHED},
    {"a dip breaks the run", {500, 600, 499, 700, 800, 900}, 10, GameOutcome::UNFINISHED},
    {"a move without a score breaks the run", {500, 600, NO_SCORE, 700, 800, 900}, 10, GameOutcome::UNFINISHED},
    {"Black's side", {-500, -900, -600, -2000}, 10, GameOutcome::BLACK_WINS},
    {"engines disagree", {600, -600, 600, -600, 600}, 10, GameOutcome::UNFINISHED},
    {"six level moves from ply 40", {0, 10, -10, 3, 0, 0}, 40, GameOutcome::DRAW},
    {"level before ply 40 does not count", {0, 0, 0, 0, 0, 0, 0}, 34, GameOutcome::UNFINISHED},
    {"level from ply 40 on counts", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 35, GameOutcome::DRAW},
    {"11 cp is not level", {0, 10, -11, 3, 0, 0}, 40, GameOutcome::UNFINISHED},
};

TEST(MatchAdjudication, ScoreRuns) {
  for (const AdjudicationCase& c : ADJUDICATION_CASES) {
    MatchAdjudicator adjudicator(rules());
    int32_t ply = c.firstPly;
    // Plies are numbered from firstPly upward, one per score.
    for (int32_t score : c.whiteScores) adjudicator.record(ply++, score != NO_SCORE, score);
    EXPECT_EQ(adjudicator.decision(), c.outcome) << c.name;
  }
}

// Default rules switch both adjudications off, so even 99 level scores decide nothing.
TEST(MatchAdjudication, OffUnlessAsked) {
  MatchAdjudicator adjudicator{AdjudicationRules{}};
  for (int ply = 1; ply < 100; ply++) adjudicator.record(ply, true, 0);
  EXPECT_EQ(adjudicator.decision(), GameOutcome::UNFINISHED);
}

TEST(MatchClock, ChargesTimeAddsIncrementAndSetsDeadlines) {
  TimeControl control;
  ASSERT_TRUE(parseClockText("10+0.1", control));
  EXPECT_EQ(control.baseMs, 10000);
  EXPECT_EQ(control.incrementMs, 100);
  ReplyTiming timing;
  timing.timeMarginMs = 50;
  GameClock clock(control);
  // Charging 1500 ms of the 10000 and adding the 100 ms increment leaves 8600 ms.
  clock.charge(WHITE, 1500);
  EXPECT_EQ(clock.remainingMs(WHITE), 8600);
  EXPECT_EQ(clock.remainingMs(BLACK), 10000);
  // The allowance adds the 50 ms margin to what remains, and the give-up point adds STALL_GRACE_MS
  // on top of that.
  EXPECT_EQ(clock.allowedMs(WHITE, timing), 8650);
  EXPECT_EQ(clock.giveUpMs(WHITE, timing), 8650 + STALL_GRACE_MS);

  TimeControl fixed;
  fixed.kind = TimeControl::Kind::MOVE_TIME;
  fixed.moveTimeMs = 200;
  GameClock perMove(fixed);
  perMove.charge(BLACK, 190);
  // With a fixed move time the allowance is the move time plus the margin, 200 + 50, whatever was
  // charged before.
  EXPECT_EQ(perMove.allowedMs(BLACK, timing), 250);
  TimeControl depth;
  depth.kind = TimeControl::Kind::DEPTH;
  timing.stallTimeoutMs = 3000;
  // A depth limit has no time allowance, shown as -1, so only the stall timeout bounds the wait.
  EXPECT_EQ(GameClock(depth).allowedMs(WHITE, timing), -1);
  EXPECT_EQ(GameClock(depth).giveUpMs(WHITE, timing), 3000);
}

TEST(MatchClock, ClockTextAndTags) {
  TimeControl control;
  EXPECT_TRUE(parseClockText("60", control));
  EXPECT_EQ(control.baseMs, 60000);
  EXPECT_EQ(control.incrementMs, 0);
  EXPECT_EQ(timeControlTag(control), "60");
  EXPECT_TRUE(parseClockText("5+0.05", control));
  EXPECT_EQ(timeControlTag(control), "5+0.05");
  // Rejected inputs: empty text, no base, a zero base, a dangling plus, words, a bad increment and
  // a negative base.
  for (const char* bad : {"", "+1", "0+1", "10+", "ten", "10+x", "-5"})
    EXPECT_FALSE(parseClockText(bad, control)) << bad;
  // Milliseconds are printed as seconds with trailing zeros dropped, so 12345 gives 12.345.
  EXPECT_EQ(secondsText(0), "0");
  EXPECT_EQ(secondsText(1500), "1.5");
  EXPECT_EQ(secondsText(12345), "12.345");
}

TEST(MatchOptionsParsing, EnginesLimitsAndSettings) {
  MatchOptions options;
  std::string error;
  // Each --engine opens a group of key=value settings that lasts until the next option. arg=
  // repeats in order, option.NAME= may be empty, and cycle.NAME takes comma-separated values.
  // --sprt, --adjudicate-win and --adjudicate-draw take 4, 2 and 3 numbers.
  ASSERT_TRUE(parseMatchOptions({"--engine",
                                 "name=A",
                                 "cmd=build/orvane-avx2",
                                 "dir=/tmp/a",
                                 "option.Hash=16",
                                 "option.Clear Hash=",
                                 "cycle.Hash=16,64",
                                 "ponder=on",
                                 "isready=on",
                                 "--engine",
                                 "cmd=/usr/games/fairymax",
                                 "proto=xboard",
                                 "arg=-x",
                                 "arg=8",
                                 "--tc",
                                 "5+0.05",
                                 "--games",
                                 "100",
                                 "--concurrency",
                                 "1",
                                 "--pgn",
                                 "out.pgn",
                                 "--sprt",
                                 "0",
                                 "10",
                                 "0.05",
                                 "0.1",
                                 "--adjudicate-win",
                                 "800",
                                 "6",
                                 "--adjudicate-draw",
                                 "5",
                                 "10",
                                 "80",
                                 "--time-margin",
                                 "30",
                                 "--openings",
                                 "o.epd"},
                                options, error))
      << error;
  EXPECT_EQ(options.engines[0].name, "A");
  EXPECT_EQ(options.engines[0].directory, "/tmp/a");
  ASSERT_EQ(options.engines[0].options.size(), 2u);
  EXPECT_EQ(options.engines[0].options[1], std::make_pair(std::string("Clear Hash"), std::string("")));
  ASSERT_EQ(options.engines[0].cycledOptions.size(), 1u);
  EXPECT_EQ(options.engines[0].cycledOptions[0].second, (std::vector<std::string>{"16", "64"}));
  EXPECT_TRUE(options.engines[0].ponder);
  // isready=on is stored as readyDuringSearch.
  EXPECT_TRUE(options.engines[0].readyDuringSearch);
  EXPECT_FALSE(options.engines[1].ponder);
  EXPECT_EQ(options.engines[1].protocol, EngineProtocol::XBOARD);
  EXPECT_EQ(options.engines[1].arguments, (std::vector<std::string>{"-x", "8"}));
  EXPECT_EQ(options.rules.control.kind, TimeControl::Kind::CLOCK);
  // The 0.05 s increment of --tc 5+0.05 is kept as 50 ms.
  EXPECT_EQ(options.rules.control.incrementMs, 50);
  EXPECT_EQ(options.games, 100);
  EXPECT_EQ(options.concurrency, 1);
  EXPECT_EQ(options.pgnPath, "out.pgn");
  EXPECT_TRUE(options.sprtStops);
  EXPECT_EQ(options.sprt.elo1, 10);
  EXPECT_EQ(options.sprt.beta, 0.1);
  EXPECT_TRUE(options.rules.adjudication.win);
  // The third number of --adjudicate-draw is the first ply the draw rule counts.
  EXPECT_EQ(options.rules.adjudication.drawFromPly, 80);
  EXPECT_EQ(options.rules.timing.timeMarginMs, 30);
  EXPECT_EQ(options.openingsPath, "o.epd");
}

TEST(MatchOptionsParsing, DefaultsOpeningsAndConcurrency) {
  MatchOptions options;
  std::string error;
  ASSERT_TRUE(parseMatchOptions({"--engine", "cmd=a", "--engine", "cmd=b", "--depth", "3"}, options, error)) << error;
  // Without --concurrency the count is 2; games is 0, the default openings file is used, and SPRT
  // does not stop the match.
  EXPECT_EQ(options.concurrency, 2);
  EXPECT_EQ(options.games, 0);
  EXPECT_EQ(options.openingsPath, ORVANE_SOURCE_DIR "/match/openings/default.txt");
  EXPECT_FALSE(options.sprtStops);
}

struct BadOptions {
  std::vector<std::string> words;
  const char* error;
};

TEST(MatchOptionsParsing, RejectsWhatCannotRun) {
  const std::vector<std::string> engines = {"--engine", "cmd=a", "--engine", "cmd=b", "proto=xboard"};
  // Appends more words to a valid pair of engines whose second one speaks XBoard.
  auto with = [&engines](std::vector<std::string> more) {
    std::vector<std::string> words = engines;
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  // Each case must fail with exactly this message; setting errors are reported even when only one
  // engine and no limit are given.
  const BadOptions cases[] = {
      {with({}), "exactly one of --depth, --movetime and --tc is needed"},
      {with({"--depth", "3", "--tc", "10"}), "exactly one of --depth, --movetime and --tc is needed"},
      {{"--engine", "cmd=a", "--depth", "3"}, "exactly two --engine groups are needed"},
      {{"--engine", "name=a", "--engine", "cmd=b", "--depth", "3"}, "every engine needs cmd=PROGRAM"},
      {with({"--depth", "0"}), "--depth needs a whole number of at least 1"},
      {with({"--movetime", "500"}),
       "XBoard's st takes whole seconds: --movetime must be a multiple of 1000 with an XBoard engine"},
      {with({"--tc", "abc"}), "--tc needs BASE[+INC] in seconds, e.g. 10+0.1"},
      {with({"--depth", "3", "--sprt", "5", "0", "0.05", "0.05"}),
       "--sprt needs ELO0 < ELO1 and ALPHA, BETA between 0 and 1"},
      {with({"--depth", "3", "--sprt", "0", "5"}), "--sprt needs 4 number(s)"},
      {with({"--depth", "3", "--adjudicate-win", "500", "1"}),
       "--adjudicate-win needs a positive score and at least 2 plies"},
      {with({"--depth", "3", "--colour", "white"}), "unknown option: --colour"},
      {{"--engine", "cmd=a", "proto=winboard"}, "unknown engine setting: proto=winboard"},
      {{"--engine", "cmd=a", "ponder=yes"}, "ponder needs on or off: ponder=yes"},
      {{"--engine", "cmd=a", "cycle.Hash=16,,32"},
       "a cycled option needs values separated by commas: cycle.Hash=16,,32"},
  };
  // A fresh options object per case keeps one case's values from leaking into the next.
  for (const BadOptions& c : cases) {
    MatchOptions options;
    std::string error;
    EXPECT_FALSE(parseMatchOptions(c.words, options, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
