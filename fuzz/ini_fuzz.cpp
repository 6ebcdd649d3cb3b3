// "orvane.ini" text, read from a scratch file: reading ends with both path
// settings terminated inside their buffers and no line end or trailing space
// on the network path, and the settings read write back as name=value lines
// that read again to the same settings.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/ini_file.h"
#include "config/param_ref.h"
#include "config/param_registry.h"
#include "config/params.h"
#include "fuzz/fuzz_check.h"

namespace {

// Every setting as name=value lines, the path settings included.
std::string settingsText() {
  std::string text;
  for (const ParamRef* param : registeredParams()) text += std::string(param->name) + "=" + param->toText() + "\n";
  text += std::string("egtb_path=") + params::egtb_path + "\n";
  text += std::string("nnue_path=") + params::nnue_path + "\n";
  return text;
}

void checkPaths() {
  for (const char* path : {params::egtb_path, params::nnue_path}) {
    FUZZ_CHECK(strnlen(path, params::PATH_BUFFER_SIZE) < params::PATH_BUFFER_SIZE, "a path setting is not terminated");
  }
  size_t length = std::strlen(params::nnue_path);
  FUZZ_CHECK(length == 0 || std::strchr(" \r\n", params::nnue_path[length - 1]) == nullptr,
             "nnue_path keeps a trailing space or line end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  loadParameters(writeScratchFile("orvane.ini", data, size).c_str());
  checkPaths();
  std::string settings = settingsText();
  // A value read from one piece of a line fits into one piece again, so the
  // written lines read back whole.
  std::string path = writeScratchFile("again.ini", reinterpret_cast<const uint8_t*>(settings.data()), settings.size());
  loadParameters(path.c_str());
  FUZZ_CHECK(settingsText() == settings, "the settings do not read back:\n" + settings + "gives\n" + settingsText());
  return 0;
}
