#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the fuzz targets share.

// Ends the run as a crash (libFuzzer keeps the input) after printing `what`
// on standard error.
[[noreturn]] void fail(const std::string& what);

// Fails with the message `what` unless the condition holds; the message is
// only built when it fails.
#define FUZZ_CHECK(condition, what) \
  do {                              \
    if (!(condition)) fail(what);   \
  } while (false)

// The input as text.
std::string inputText(const uint8_t* data, size_t size);
// The input's lines without their "\n"; a last line without one counts too.
std::vector<std::string> inputLines(const uint8_t* data, size_t size);

// A path for a scratch file named `name` in a directory of this process that
// is removed at exit.
std::string scratchPath(const std::string& name);
// Writes the bytes to the scratch file `name` and returns its path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);
