#pragma once

#include <string>
#include <vector>

#include "support/temp_files.h"

// A file the working directory holds before the program starts.
struct WorkingFile {
  std::string name;
  std::string content;
};

// A working directory for the built programs: its orvane.ini loads
// generation 0 of the network (generated_network.h) and goes on with
// `extraIniLines`; it also holds `files`.
class EngineDirectory : public TempDirectory {
 public:
  explicit EngineDirectory(const std::string& extraIniLines = "", const std::vector<WorkingFile>& files = {});
};
