// UCI command streams, one front end per input: no crash, no hang, and the
// output is whole lines, each in one of the formats of UCI output lines.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/front_end_session.h"
#include "fuzz/fuzz_check.h"
#include "protocol/uci_gui.h"
#include "support/uci_session.h"

namespace {

std::unique_ptr<Protocol> createUci() {
  auto frontEnd = std::make_unique<UciGUI>();
  // As its input loop starts.
  frontEnd->useController(frontEnd->dynamicController);
  return frontEnd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUpFrontEndProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string output = runCommands(createUci, inputLines(data, size));
  checkWholeLines(output);
  for (const std::string& line : inputLines(reinterpret_cast<const uint8_t*>(output.data()), output.size())) {
    FUZZ_CHECK(isUciOutputLine(line), "not a UCI line: " + line);
  }
  return 0;
}
