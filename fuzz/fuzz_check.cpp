/*
 * Shared helpers for the fuzz targets: a failure report that libFuzzer treats as a crash, the raw
 * input as text or as lines, and scratch files kept in one temporary directory per process.
 */
#include "fuzz/fuzz_check.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <fstream>

#include "support/temp_files.h"

void fail(const std::string& what) {
  // Through the sanitizers' report stream, which libFuzzer keeps open when
  // it closes standard error.
  __sanitizer_report_error_summary(("fuzz check failed: " + what).c_str());
  // Aborting after the report is what makes libFuzzer count the run as a crash and keep the input.
  std::abort();
}

std::string inputText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> inputLines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string text = inputText(data, size);
  size_t start = 0;
  // Example: "a\n\nb" gives "a", "", "b"; a final "\n" adds no empty line, because start then
  // equals the size; empty input gives no lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string scratchPath(const std::string& name) {
  // Created on the first call and shared by every later scratch file.
  static TempDirectory directory;
  return directory.path() + "/" + name;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = scratchPath(name);
  // trunc keeps a shorter input from ending in the bytes of a longer earlier one.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  FUZZ_CHECK(bool(file.flush()), "cannot write the scratch file " + path);
  return path;
}
