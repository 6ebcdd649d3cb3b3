// XBoard command streams, console commands included, one front end per
// input: no crash, no hang, and the output is whole lines.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/front_end_session.h"
#include "fuzz/fuzz_check.h"
#include "protocol/xboard_gui.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUpFrontEndProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  checkWholeLines(runCommands([] { return std::make_unique<XBoardGUI>(); }, inputLines(data, size)));
  return 0;
}
