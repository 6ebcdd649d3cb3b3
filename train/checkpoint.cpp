/*
 * Saves and restores the training state as one little-endian file: a fixed header, then the
 * parameters and both optimizer moments as float32 arrays of equal length. Saving builds the whole
 * file in memory before handing it to replaceFile. Loading checks the size, the header and the
 * count before it changes the state.
 */
#include "train/checkpoint.h"

#include <cstring>
#include <vector>

#include "common/file_handle.h"
#include "common/file_io.h"
#include "common/little_endian.h"
#include "common/replace_file.h"

namespace {

constexpr char CHECKPOINT_MAGIC[] = "OTRC";
constexpr uint32_t CHECKPOINT_VERSION = 1;
// Magic, version, count and epochs take 4 bytes each and the step count takes 8, so the arrays
// start at byte 24.
constexpr size_t HEADER_SIZE = 24;
constexpr size_t ARRAYS = 3;

void putFloats(std::vector<uint8_t>& bytes, size_t offset, const std::vector<float>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t bits;
    // Copying the float's bits into an integer keeps the exact value, and writing that integer
    // little-endian gives the same file on any host byte order.
    std::memcpy(&bits, &values[i], 4);
    putLittleEndian(bytes.data() + offset + 4 * i, bits, 4);
  }
}

// values must already hold count entries, because its size decides how many floats are read.
void readFloats(const uint8_t* bytes, std::vector<float>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t bits = readLittleEndian32(bytes + 4 * i);
    std::memcpy(&values[i], &bits, 4);
  }
}

}  // namespace

bool saveCheckpoint(const TrainingState& state, const std::string& path) {
  const size_t count = FloatNetwork::SIZE;
  std::vector<uint8_t> bytes(HEADER_SIZE + ARRAYS * 4 * count);
  std::memcpy(bytes.data(), CHECKPOINT_MAGIC, 4);
  putLittleEndian(bytes.data() + 4, CHECKPOINT_VERSION, 4);
  putLittleEndian(bytes.data() + 8, count, 4);
  putLittleEndian(bytes.data() + 12, state.epochsDone, 4);
  putLittleEndian(bytes.data() + 16, state.optimizer.steps, 8);
  putFloats(bytes, HEADER_SIZE, state.network.parameters);
  putFloats(bytes, HEADER_SIZE + 4 * count, state.optimizer.firstMoment);
  putFloats(bytes, HEADER_SIZE + 8 * count, state.optimizer.secondMoment);
  return replaceFile(path, [&bytes](int descriptor) { return writeAll(descriptor, bytes.data(), bytes.size()); });
}

std::string loadCheckpoint(const std::string& path, TrainingState& state) {
  const size_t count = FloatNetwork::SIZE;
  const size_t expected = HEADER_SIZE + ARRAYS * 4 * count;
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) return "cannot open " + path;
  // Checking the exact size first means the later reads of the three arrays never run past the
  // buffer.
  if (fileSize(file.get()) != int64_t(expected)) return path + " is no checkpoint of this network (wrong size)";
  std::vector<uint8_t> bytes(expected);
  if (std::fread(bytes.data(), 1, expected, file.get()) != expected) return "cannot read " + path;
  if (std::memcmp(bytes.data(), CHECKPOINT_MAGIC, 4) != 0 ||
      readLittleEndian32(bytes.data() + 4) != CHECKPOINT_VERSION || readLittleEndian32(bytes.data() + 8) != count) {
    return path + " is no checkpoint of this network";
  }
  // Fields are copied only after every check has passed, so a failed load leaves the state as it
  // was.
  state.epochsDone = readLittleEndian32(bytes.data() + 12);
  state.optimizer.steps = readLittleEndian64(bytes.data() + 16);
  readFloats(bytes.data() + HEADER_SIZE, state.network.parameters);
  readFloats(bytes.data() + HEADER_SIZE + 4 * count, state.optimizer.firstMoment);
  readFloats(bytes.data() + HEADER_SIZE + 8 * count, state.optimizer.secondMoment);
  return "";
}
