#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "match/match_runner.h"
#include "support/file_contents.h"
#include "support/program_run.h"
#include "support/temp_files.h"

namespace {

constexpr const char* FAKE_ENGINE = ORVANE_FAKE_ENGINE;
constexpr const char* FAIRY_MAX = "/usr/games/fairymax";

EngineSettings fakeEngine(const std::string& name, std::vector<std::string> script) {
  EngineSettings settings;
  settings.name = name;
  settings.program = FAKE_ENGINE;
  settings.arguments = std::move(script);
  return settings;
}

// A match of two engines over one opening (so two games, colours reversed)
// unless the options say otherwise, with its PGN in a temporary folder.
class MatchRun {
 public:
  MatchRun() {
    options.pgnPath = directory.path() + "/games.pgn";
    options.openingsPath = directory.write("openings.txt", "e2e4 e7e5\n");
    options.concurrency = 1;
    options.rules.control.kind = TimeControl::Kind::DEPTH;
    options.rules.control.depth = 1;
  }

  MatchSummary run() {
    std::vector<Opening> openings;
    std::string error;
    EXPECT_TRUE(readOpenings(options.openingsPath, openings, error)) << error;
    ProgressLine progress(log, false);
    MatchSummary summary = runMatch(options, openings, progress);
    std::fclose(log);
    log = nullptr;
    return summary;
  }

  std::string pgn() const {
    std::ifstream file(options.pgnPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  ~MatchRun() {
    if (log) std::fclose(log);
  }

  TempDirectory directory;
  MatchOptions options;
  std::FILE* log = std::tmpfile();
};

struct FaultCase {
  const char* name;
  std::vector<std::string> script;
  TimeControl::Kind limit;
  Termination termination;
  const char* reason;  // the reason after the colour
};

const FaultCase FAULT_CASES[] = {
    {"illegal",
     {"mode=illegal", "after=2"},
     TimeControl::Kind::DEPTH,
     Termination::ILLEGAL_MOVE,
     "makes an illegal move: "},
    {"crash", {"mode=crash", "after=1"}, TimeControl::Kind::DEPTH, Termination::CRASH, "crashes: exit status 3"},
    {"stall", {"mode=stall", "after=1"}, TimeControl::Kind::DEPTH, Termination::STALL, "stalls: no reply within "},
    {"slow", {"mode=slow", "sleep=400"}, TimeControl::Kind::CLOCK, Termination::TIME_FORFEIT, "loses on time: "},
};

// The faulty engine loses both games, once as White and once as Black, each
// with the kind of fault and its reason; the crashed or stalled engine is
// restarted for the second game.
TEST(MatchGames, EveryFaultEndsTheGameAgainstTheFaultyEngine) {
  for (const FaultCase& c : FAULT_CASES) {
    MatchRun match;
    match.options.engines[0] = fakeEngine("Steady", {"mode=first"});
    match.options.engines[1] = fakeEngine("Faulty", c.script);
    match.options.rules.timing.stallTimeoutMs = 300;
    match.options.rules.control.kind = c.limit;
    match.options.rules.control.baseMs = 300;
    MatchSummary summary = match.run();
    ASSERT_EQ(summary.error, "") << c.name;
    ASSERT_EQ(summary.games.size(), 2u) << c.name;
    for (const PlayedGame& game : summary.games) {
      int faulty = game.whiteEngine == 1 ? WHITE : BLACK;
      EXPECT_EQ(game.outcome, faulty == WHITE ? GameOutcome::BLACK_WINS : GameOutcome::WHITE_WINS) << c.name;
      EXPECT_EQ(game.termination, c.termination) << c.name;
      EXPECT_EQ(game.faultyColour, faulty) << c.name;
      std::string colour = faulty == WHITE ? "White " : "Black ";
      EXPECT_EQ(game.reason.rfind(colour + c.reason, 0), 0u) << c.name << ": " << game.reason;
    }
    EXPECT_EQ(summary.score.wins(), 2) << c.name;
    EXPECT_EQ(summary.score.faults(1, c.termination), 2) << c.name;
    EXPECT_EQ(summary.score.faultSummary(0), "none") << c.name;
    std::string text = match.pgn();
    EXPECT_NE(text.find("[Termination \"" + std::string(terminationTag(c.termination)) + "\"]"), std::string::npos)
        << c.name;
    EXPECT_NE(text.find("{White " + std::string(c.reason)), std::string::npos) << c.name;
    EXPECT_NE(text.find("{Black " + std::string(c.reason)), std::string::npos) << c.name;
  }
}

// The illegal mover's first two moves are its own legal ones; the game's
// record holds them and the fault comes on its third.
TEST(MatchGames, IllegalMoveComesAfterTheScriptedMoves) {
  MatchRun match;
  match.options.engines[0] = fakeEngine("Steady", {"mode=first"});
  match.options.engines[1] = fakeEngine("Faulty", {"mode=illegal", "after=2"});
  MatchSummary summary = match.run();
  ASSERT_EQ(summary.games.size(), 2u);
  for (const PlayedGame& game : summary.games) {
    // Two opening moves, then the engines alternate; the faulty one made two.
    int faultyMoves = 0;
    for (size_t i = 2; i < game.moves.size(); i++)
      if (int(i % 2) == game.faultyColour) faultyMoves++;
    EXPECT_EQ(faultyMoves, 2);
  }
}

// Both engines report scores that agree on the first engine's advantage:
// each game is adjudicated its way after the given number of plies.
TEST(MatchGames, ScoresAdjudicateAWin) {
  MatchRun match;
  match.options.engines[0] = fakeEngine("Ahead", {"mode=first", "score=900"});
  match.options.engines[1] = fakeEngine("Behind", {"mode=first", "score=-900"});
  match.options.rules.adjudication.win = true;
  match.options.rules.adjudication.winScore = 800;
  match.options.rules.adjudication.winPlies = 4;
  MatchSummary summary = match.run();
  ASSERT_EQ(summary.games.size(), 2u);
  for (const PlayedGame& game : summary.games) {
    EXPECT_EQ(game.termination, Termination::ADJUDICATION);
    EXPECT_EQ(game.moves.size(), 2u + 4u);
  }
  EXPECT_EQ(summary.score.wins(), 2);
  EXPECT_EQ(summary.games[0].reason, "Adjudicated win for White: both engines' scores beyond 800 cp for 4 plies");
}

// Every pair won twice: an SPRT of 0 against 200 Elo crosses its upper bound
// after eight pairs (LLR 2.93 after seven, 3.35 after eight), so a match of
// 100 games stops after sixteen.
TEST(MatchGames, SprtStopsAtABound) {
  MatchRun match;
  match.options.engines[0] = fakeEngine("Steady", {"mode=first"});
  match.options.engines[1] = fakeEngine("Faulty", {"mode=illegal"});
  match.options.games = 100;
  match.options.sprtStops = true;
  match.options.sprt.elo1 = 200;
  MatchSummary summary = match.run();
  EXPECT_TRUE(summary.sprtStopped);
  EXPECT_EQ(summary.games.size(), 16u);
  EXPECT_EQ(summary.score.pentanomial().counts[4], 8);
}

// A program that cannot run stops the match before its first game.
TEST(MatchGames, EngineThatCannotStartStopsTheMatch) {
  MatchRun match;
  match.options.engines[0] = fakeEngine("Steady", {"mode=first"});
  match.options.engines[1] = fakeEngine("Missing", {});
  match.options.engines[1].program = match.directory.path() + "/no-such-engine";
  MatchSummary summary = match.run();
  EXPECT_TRUE(summary.games.empty());
  EXPECT_NE(summary.error.find("engine 2"), std::string::npos) << summary.error;
}

size_t countLines(const std::string& text, const std::string& prefix) {
  size_t count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.rfind(prefix, 0) == 0;
  return count;
}

struct PonderCase {
  const char* predict;
  bool hits;  // predictions come true (the last legal move is the expected one only when there is one)
};

const PonderCase PONDER_CASES[] = {{"predict=first", true}, {"predict=last", false}};

// A pondering engine gets "go ponder" after each of its moves that names
// a reply, then "ponderhit" when the opponent played it and "stop" before a
// new search when it did not. The cycled option goes out before each game
// with its values in turn, and "isready" follows every search.
TEST(MatchGames, PonderingEngineGetsPonderhitOrStop) {
  for (const PonderCase& c : PONDER_CASES) {
    MatchRun match;
    std::string log = match.directory.path() + "/commands.log";
    match.options.engines[0] = fakeEngine("Ponderer", {c.predict, "log=" + log});
    match.options.engines[0].ponder = true;
    match.options.engines[0].readyDuringSearch = true;
    match.options.engines[0].cycledOptions = {{"Hash", {"1", "2"}}};
    match.options.engines[1] = fakeEngine("Steady", {"mode=first"});
    MatchSummary summary = match.run();
    ASSERT_EQ(summary.error, "") << c.predict;
    ASSERT_EQ(summary.games.size(), 2u);
    for (const PlayedGame& game : summary.games) EXPECT_FALSE(isFault(game.termination)) << game.reason;

    std::string commands = readWholeFile(log);
    size_t ponders = countLines(commands, "go ponder"), hits = countLines(commands, "ponderhit");
    size_t stops = countLines(commands, "stop");
    EXPECT_GT(ponders, 10u) << c.predict;
    EXPECT_EQ(hits > stops, c.hits) << c.predict;
    EXPECT_EQ(stops + hits, ponders) << c.predict;
    EXPECT_GE(countLines(commands, "isready"), countLines(commands, "go") + hits) << c.predict;
    size_t first = commands.find("setoption name Hash value 1\nucinewgame");
    size_t second = commands.find("setoption name Hash value 2\nucinewgame");
    EXPECT_NE(first, std::string::npos) << commands.substr(0, 300);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
  }
}

// Orvane through UCI (pondering, two lines of MultiPV, Hash changed between
// games, "isready" during searches) against Orvane through XBoard
// (pondering), two games at once at depth 2: every game ends by the rules or
// adjudication, none by a fault.
TEST(MatchGames, OrvaneProgramsPlayAShortMatch) {
  MatchRun match;
  std::string ini = std::string("nnue_path=") + ORVANE_SOURCE_DIR + "/nets/orvane-default.nnue\n";
  TempDirectory uciFolder, xboardFolder;
  uciFolder.write("orvane.ini", ini);
  xboardFolder.write("orvane.ini", ini);
  match.options.engines[0].name = "Orvane UCI";
  match.options.engines[0].program = AVX2_PROGRAM;
  match.options.engines[0].directory = uciFolder.path();
  match.options.engines[0].options = {{"Hash", "8"}, {"Ponder", "true"}, {"MultiPV", "2"}};
  match.options.engines[0].cycledOptions = {{"Hash", {"8", "16"}}};
  match.options.engines[0].ponder = true;
  match.options.engines[0].readyDuringSearch = true;
  match.options.engines[1].name = "Orvane XBoard";
  match.options.engines[1].program = GENERIC_PROGRAM;
  match.options.engines[1].arguments = {"-xboard"};
  match.options.engines[1].protocol = EngineProtocol::XBOARD;
  match.options.engines[1].directory = xboardFolder.path();
  match.options.engines[1].ponder = true;
  match.options.openingsPath = match.directory.write("openings.txt", "d2d4 d7d5 c2c4 e7e6\ne2e4 c7c5 g1f3 d7d6\n");
  match.options.concurrency = 2;
  match.options.rules.control.depth = 2;
  match.options.rules.adjudication.draw = true;
  match.options.rules.adjudication.drawScore = 5;
  match.options.rules.adjudication.drawPlies = 8;
  match.options.rules.adjudication.drawFromPly = 40;
  MatchSummary summary = match.run();
  ASSERT_EQ(summary.error, "");
  ASSERT_EQ(summary.games.size(), 4u);
  for (const PlayedGame& game : summary.games) {
    EXPECT_FALSE(isFault(game.termination)) << game.number << ": " << game.reason;
    EXPECT_NE(game.outcome, GameOutcome::UNFINISHED);
  }
  EXPECT_EQ(summary.score.games(), 4);
  EXPECT_EQ(summary.score.pentanomial().pairs(), 2);
  std::string text = match.pgn();
  size_t games = 0;
  for (size_t at = text.find("[Event "); at != std::string::npos; at = text.find("[Event ", at + 1)) games++;
  EXPECT_EQ(games, 4u);
  EXPECT_NE(text.find("[White \"Orvane XBoard\"]"), std::string::npos);
}

// Debian's Fairy-Max announces done=0 before its other features, asks for
// ping and has no setboard: two games at depth 2 end without a fault, and
// its name is the one it announced.
TEST(MatchGames, OrvaneAndFairyMaxPlayAShortMatch) {
  if (access(FAIRY_MAX, X_OK) != 0) GTEST_SKIP() << FAIRY_MAX << " is not installed";
  MatchRun match;
  TempDirectory orvaneFolder, fairyFolder;
  orvaneFolder.write("orvane.ini", std::string("nnue_path=") + ORVANE_SOURCE_DIR + "/nets/orvane-default.nnue\n");
  match.options.engines[0].program = AVX2_PROGRAM;
  match.options.engines[0].directory = orvaneFolder.path();
  match.options.engines[1].program = FAIRY_MAX;
  match.options.engines[1].protocol = EngineProtocol::XBOARD;
  match.options.engines[1].directory = fairyFolder.path();
  match.options.rules.control.depth = 2;
  MatchSummary summary = match.run();
  ASSERT_EQ(summary.error, "");
  ASSERT_EQ(summary.games.size(), 2u);
  for (const PlayedGame& game : summary.games) EXPECT_FALSE(isFault(game.termination)) << game.reason;
  EXPECT_EQ(summary.names[1].rfind("Fairy-Max", 0), 0u) << summary.names[1];
}

}  // namespace
