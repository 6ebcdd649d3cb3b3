#pragma once

#include <string>
#include <vector>

#include "datagen/generation_run.h"

enum class DatagenMode {
  GENERATE,  // play games into the output file
  SUMMARY,   // read data files and print what they hold
  HELP,
};

struct DatagenOptions {
  DatagenMode mode = DatagenMode::GENERATE;
  std::string networkPath = "nets/orvane-default.nnue";
  GenerationSettings generation;
  std::vector<std::string> summaryFiles;
};

// The usage text of orvane-datagen.
extern const char* const DATAGEN_USAGE;

// Reads the command line (without the program name) into `options`. Returns
// an error text, empty on success. Without --hard-nodes the hard limit is
// DEFAULT_HARD_NODES_FACTOR times the soft one.
std::string parseDatagenOptions(const std::vector<std::string>& arguments, DatagenOptions& options);
