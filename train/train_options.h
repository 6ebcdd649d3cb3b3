#pragma once

#include <string>
#include <vector>

#include "train/trainer.h"

struct TrainOptions {
  bool help = false;
  std::vector<std::string> dataFiles;
  std::string resumePath;  // a checkpoint to go on from
  std::string initPath;    // an engine network to start from
  double validationShare = 0.05;
  TrainSettings settings;
};

extern const char* const TRAIN_USAGE;

// Reads the command line (without the program name) into `options`. Returns
// an error text, empty on success.
std::string parseTrainOptions(const std::vector<std::string>& arguments, TrainOptions& options);
