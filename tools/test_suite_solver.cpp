#include "tools/test_suite_solver.h"

#include <cstdint>
#include <cstdio>

#include "board/clock.h"
#include "board/move_text.h"
#include "common/file_handle.h"
#include "protocol/protocol.h"
#include "search/counter_sums.h"
#include "search/engine.h"
#include "search/history_table.h"
#include "search/root_search.h"
#include "search/transposition_table.h"
#include "tools/solution_listener.h"
#include "tools/suite_summary.h"
#include "tools/suite_test.h"
#include "tools/text_lines.h"

namespace {

// Each test searches one move in the given time, to any depth the stack allows.
constexpr int32_t SOLVER_MAX_DEPTH = 60;
constexpr int32_t MOVES_PER_TEST = 1;
constexpr int64_t MS_PER_SECOND = 1000;

// One run over a suite file.
struct SolverRun {
  Protocol& frontEnd;
  Engine& engine;
  int seconds;
  SuiteSummary summary;
  bool warnedFull = false;
};

// The engine's line in coordinate text, each move followed by a space, and
// "!" when its score is final.
std::string lineText(const PrincipalVariation& pv) {
  std::string text;
  for (int i = 0; i < pv.pvLength; i++) text += moveToText(pv.pv[i]) + " ";
  if (pv.terminal) text += "!";
  return text;
}

// A search of the root position on this thread, watched by `listener`, until
// the time is up, the iterations end or the listener stops it. A stop left
// over from an earlier search is cleared first.
void searchWatched(Engine& engine, SolutionWatch& listener) {
  // The front end registers only its viewer, so there is room for the listener.
  engine.addListener(&listener);
  engine.timeController->start(NO_MOVE, 0, 0);
  engine.bookMoves.count = 0;
  engine.analysis = false;
  engine.stopFlag = false;
  searchRoot(engine);
  engine.removeListener(&listener);
}

// Prints the test's outcome and returns it for the table.
TestResult judge(SolverRun& run, const SuiteTest& test, const SolutionWatch& listener) {
  const SearchPly& root = run.engine.plies[0];
  TestResult result{test.name, listener.depth != SolutionWatch::NOT_SOLVED, 0, 0, 0, listener.depth, root.pvScore};
  if (result.solved) {
    result.seconds = int32_t(listener.timeMs / MS_PER_SECOND);
    result.solutionMs = listener.timeMs;
    result.nodesToSolution = listener.nodes;
    std::printf("%s (%s) solved after %d sec : %s\r\n\r\n", test.name.c_str(), test.movesText.c_str(), result.seconds,
                lineText(root).c_str());
  } else {
    result.seconds = run.seconds;
    result.solutionMs = run.seconds * MS_PER_SECOND;
    std::printf("!!! %s (%s) not solved after %d sec.\r\n\r\n", test.name.c_str(), test.movesText.c_str(),
                int(run.engine.timeController->elapsed() / MS_PER_SECOND));
  }
  std::fflush(stdout);
  return result;
}

void tabulate(SolverRun& run, const TestResult& result) {
  if (run.summary.add(result, counterSums(run.engine)) || run.warnedFull) return;
  std::fprintf(stderr, "Mehr als %d Tests: die weiteren werden nicht in die Tabelle aufgenommen !\r\n",
               int(SuiteSummary::MAX_TESTS));
  run.warnedFull = true;
}

void runTest(SolverRun& run, const SuiteTest& test) {
  Engine& engine = run.engine;
  if (!engine.rootBoard->setFen(test.position)) {
    std::fprintf(stderr, "Ungültige FEN, Test übersprungen: %s\r\n", test.position.c_str());
    return;
  }
  // The position starts a game of its own.
  engine.history->clear();
  transpositionTable.clear();
  historyTable.clear();
  if (test.avoid) {
    SolutionListenerAM listener(engine);
    listener.avoid.read(test.movesText, *engine.rootBoard);
    searchWatched(engine, listener);
    tabulate(run, judge(run, test, listener));
  } else {
    SolutionListener listener(engine);
    listener.moves.read(test.movesText, *engine.rootBoard);
    searchWatched(engine, listener);
    tabulate(run, judge(run, test, listener));
  }
}

// An EPD line: printed as read unless it is a comment; a test when it reads
// as one, else the fault on standard error.
bool readEpdTest(const std::string& line, SuiteTest& test) {
  EpdLine kind = readEpdLine(line, test);
  if (kind == EpdLine::COMMENT) return false;
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  if (kind == EpdLine::NO_OPERATION) std::fputs("Tests other than \"am or bm\" not supported !\r\n", stderr);
  if (kind == EpdLine::NO_SEMICOLON) std::fputs("\";\" expected !\r\n", stderr);
  return kind == EpdLine::TEST;
}

void solveFile(SolverRun& run, std::FILE* file, bool tagForm) {
  int64_t start = nowMs();
  TagReader tags;
  SuiteTest test;
  std::string line;
  while (readTextLine(file, line)) {
    bool ready = tagForm ? tags.read(line, test) : readEpdTest(line, test);
    if (ready) runTest(run, test);
  }
  run.summary.print(stdout, double(nowMs() - start) / MS_PER_SECOND);
}

}  // namespace

void solveTestSuite(Protocol& frontEnd, const std::string& path, bool tagForm, int seconds) {
  Engine& engine = *frontEnd.engine;
  TimeController* previousController = engine.timeController;
  int64_t previousFixedTime = frontEnd.fixedController.getTime();
  int32_t previousMaxDepth = engine.maxDepth;
  frontEnd.useController(frontEnd.fixedController);
  frontEnd.fixedController.setLevel(MOVES_PER_TEST, seconds * MS_PER_SECOND);
  engine.maxDepth = SOLVER_MAX_DEPTH;

  FileHandle file(std::fopen(path.c_str(), "r"));
  if (file) {
    SolverRun run{frontEnd, engine, seconds, {}};
    solveFile(run, file.get(), tagForm);
  } else {
    std::fprintf(stderr, "Kann Datei %s nicht laden !\r\n", path.c_str());
  }

  engine.timeController = previousController;
  frontEnd.fixedController.setTime(previousFixedTime);
  engine.maxDepth = previousMaxDepth;
}
