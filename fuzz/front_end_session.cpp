/*
 * Runs each fuzz input's command lines through a newly created front end while standard output
 * points at an anonymous in-memory file, so that what the front end printed can be read back as
 * one string. setUpFrontEndProcess does the once-per-process work and must come first, because
 * clearOutput and capturedOutput assume descriptor 1 is that file. runCommands empties the file
 * before each run, so the text it returns holds only that run's output.
 */
#include "fuzz/front_end_session.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "board/board.h"
#include "config/params.h"
#include "eval/network_file.h"
#include "eval/nnue_network.h"
#include "fuzz/fuzz_check.h"
#include "protocol/pv_viewer.h"
#include "search/engine.h"
#include "search/transposition_table.h"
#include "support/global_network_scope.h"

namespace {

void clearOutput() {
  // Both steps are needed: truncating alone keeps the write offset at the old end, so the next
  // write would leave a zero-filled gap before it.
  FUZZ_CHECK(ftruncate(STDOUT_FILENO, 0) == 0 && lseek(STDOUT_FILENO, 0, SEEK_SET) == 0, "cannot empty the output");
}

std::string capturedOutput() {
  struct stat status;
  FUZZ_CHECK(fstat(STDOUT_FILENO, &status) == 0, "cannot measure the output");
  std::string output(size_t(status.st_size), '\0');
  // pread at offset 0 reads the whole file without moving the offset the front end writes at; a
  // short read fails the check.
  FUZZ_CHECK(pread(STDOUT_FILENO, output.data(), output.size(), 0) == ssize_t(output.size()), "cannot read the output");
  return output;
}

}  // namespace

void setUpFrontEndProcess() {
  initBoardTables();
  std::string failure = readNetworkFile(SHIPPED_NETWORK_PATH, nnueNetwork);
  FUZZ_CHECK(failure.empty(), "shipped network refused: " + failure);
  int output = memfd_create("stdout", 0);
  // dup2 points descriptor 1 at the memory file, so closing the descriptor memfd_create returned
  // leaves standard output as its only reference.
  FUZZ_CHECK(output >= 0 && dup2(output, STDOUT_FILENO) == STDOUT_FILENO, "cannot capture standard output");
  close(output);
  // As the input loop sets it: what the console commands print with stdio
  // reaches the file at once, between the protocol lines.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

std::string runCommands(const std::function<std::unique_ptr<Protocol>()>& createFrontEnd,
                        const std::vector<std::string>& lines) {
  registerParameters();
  transpositionTable.resizeForHash(FUZZ_LIMITS.maxTableMegabytes);
  clearOutput();
  std::unique_ptr<Protocol> frontEnd = createFrontEnd();
  frontEnd->limits = FUZZ_LIMITS;
  PVViewer viewer(*frontEnd->engine, *frontEnd);
  frontEnd->engine->addListener(&viewer);
  for (const std::string& line : lines) {
    // A false return ends the run, and later lines are never handled.
    if (!frontEnd->handleCommand(line.empty() ? "\n" : line)) break;
  }
  // The search thread ends before the viewer it reports to.
  frontEnd.reset();
  // The output is read only after the reset, so lines written while the front end shuts down are
  // included.
  return capturedOutput();
}

void checkWholeLines(const std::string& output) {
  FUZZ_CHECK(output.empty() || output.back() == '\n', "the output ends inside a line:\n" + output);
}
