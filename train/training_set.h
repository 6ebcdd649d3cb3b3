#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/training_data.h"
#include "train/training_sample.h"

// The positions of some data files, split by game: a game's positions are
// either all training or all validation positions, so the validation loss
// measures positions from games the network never saw.
struct TrainingSet {
  std::vector<TrainingSample> training;
  std::vector<TrainingSample> validation;
  DataSummary summary;  // of all files together
};

// Reads the files with the standard filters into `set`, putting about
// `validationShare` (0..1) of the games, chosen by `seed`, into the
// validation part. Returns the reading error of the first file that failed
// (it names the file), empty on success. The board tables must be built (initBoardTables).
std::string loadTrainingSet(const std::vector<std::string>& paths, double validationShare, uint64_t seed,
                            TrainingSet& set);
