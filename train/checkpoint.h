#pragma once

#include <cstdint>
#include <string>

#include "train/adamw.h"
#include "train/float_network.h"

// Everything a run needs to go on where it stopped: the float network, the
// optimizer's moments and step count, and the epochs done.
struct TrainingState {
  FloatNetwork network;
  AdamW optimizer{FloatNetwork::SIZE};
  uint32_t epochsDone = 0;
};

// The checkpoint file, little-endian:
//   0   magic "OTRC", 4 version uint32 (1), 8 parameter count uint32,
//   12  epochs done uint32, 16 optimizer steps uint64,
//   24  parameters float32[count], first moments float32[count],
//       second moments float32[count].
// Written through replaceFile, so a crash leaves the previous checkpoint.
bool saveCheckpoint(const TrainingState& state, const std::string& path);

// Reads a checkpoint into `state`; returns an error text, empty on success.
std::string loadCheckpoint(const std::string& path, TrainingState& state);
