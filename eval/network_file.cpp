/*
 * Loads an NNUE network file. readNetworkFile reads exactly NETWORK_FILE_SIZE bytes.
 * readNetworkImage checks the header fields in file order, then checks a SHA-256 hash of the
 * weights against the hash stored in the header. Only then does it copy the little-endian weights
 * into the network and build the feature index. Each step returns an error message that is empty
 * on success, so the first failure stops the load; NnueNetwork::load then prints it and exits.
 */
#include "eval/network_file.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "common/file_handle.h"
#include "common/file_io.h"
#include "common/little_endian.h"
#include "eval/nnue_vector.h"
#include "eval/sha256.h"

namespace {

constexpr int ROWS_PER_SIDE = NNUE_INPUTS / 2;  // 6 kinds of 64 squares
constexpr int ROWS_PER_KIND = 64;

// A va_list can be consumed only once, so a copy measures the length first. The text is then
// formatted into a string of that length, and the size()+1 bound lets vsnprintf write its
// terminating null onto the string's own terminator. A negative length from a format error gives
// an empty string.
__attribute__((format(printf, 1, 2))) std::string formatMessage(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list counting;
  va_copy(counting, arguments);
  int length = std::vsnprintf(nullptr, 0, format, counting);
  va_end(counting);
  std::string text(std::max(length, 0), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

std::string tooSmallMessage(const std::string& path, long size) {
  return formatMessage("NNUE: Datei '%s' zu klein (%ld Byte, erwartet %ld) !\r\n", path.c_str(), size,
                       long(NETWORK_FILE_SIZE));
}

std::string cannotReadMessage(const std::string& path) {
  return formatMessage("NNUE: Kann '%s' nicht lesen !\r\n", path.c_str());
}

// The first failing header check, in file order; empty when all pass.
std::string checkHeader(const uint8_t* image) {
  if (std::memcmp(image + NETWORK_MAGIC_OFFSET, NETWORK_MAGIC, 4) != 0) {
    return "NNUE: Magic passt nicht (erwartet 'ONUE') !\r\n";
  }
  uint32_t version = readLittleEndian32(image + NETWORK_VERSION_OFFSET);
  // Both versions are accepted; nothing read afterwards depends on which one it is.
  if (version != 1 && version != 2) {
    return formatMessage("NNUE: unbekannte Format-Version %u !\r\n", unsigned(version));
  }
  uint32_t architecture = readLittleEndian32(image + NETWORK_ARCHITECTURE_OFFSET);
  if (architecture != NETWORK_ARCHITECTURE_ID) {
    return formatMessage("NNUE: unerwartete Architektur-ID %u !\r\n", unsigned(architecture));
  }
  uint32_t featureSet = readLittleEndian32(image + NETWORK_FEATURE_SET_OFFSET);
  if (featureSet != NETWORK_FEATURE_SET) {
    return formatMessage("NNUE: unerwartetes Feature-Set %u !\r\n", unsigned(featureSet));
  }
  struct SizeField {
    size_t offset;
    const char* name;
    int expected;
  };
  // The weight layout read later is sized by the compiled constants, so each 16-bit size field
  // must equal its constant; the first mismatch names its field.
  static constexpr SizeField SIZE_FIELDS[] = {
      {NETWORK_QA_OFFSET, "QA", NNUE_QA},
      {NETWORK_QB_OFFSET, "QB", NNUE_QB},
      {NETWORK_INPUTS_OFFSET, "n_input", NNUE_INPUTS},
      {NETWORK_HIDDEN_OFFSET, "n_hidden", NNUE_HIDDEN},
  };
  for (const SizeField& field : SIZE_FIELDS) {
    unsigned value = readLittleEndian16(image + field.offset);
    if (value != unsigned(field.expected)) {
      return formatMessage("NNUE: %s %u != %d !\r\n", field.name, value, field.expected);
    }
  }
  return {};
}

bool weightHashMatches(const uint8_t* image) {
  // The hash covers every byte from the weights offset to the end of the image, and only its first
  // NETWORK_HASH_SIZE bytes are compared with those stored in the header.
  Sha256Digest digest = sha256({image + NETWORK_WEIGHTS_OFFSET, NETWORK_FILE_SIZE - NETWORK_WEIGHTS_OFFSET});
  return std::equal(digest.begin(), digest.begin() + NETWORK_HASH_SIZE, image + NETWORK_HASH_OFFSET);
}

void copyWeights(const uint8_t* image, NnueNetwork& network) {
  for (int fileRow = 0; fileRow < NNUE_INPUTS; ++fileRow) {
    // Each file row holds NNUE_HIDDEN 16-bit weights, and internalFeatureRow chooses which network
    // row receives it.
    const uint8_t* row = image + NETWORK_WEIGHTS_OFFSET + size_t(fileRow) * NNUE_HIDDEN * 2;
    int16_t* target = network.featureWeights[internalFeatureRow(fileRow)];
    for (int i = 0; i < NNUE_HIDDEN; ++i) target[i] = int16_t(readLittleEndian16(row + 2 * i));
  }
  const uint8_t* output = image + NETWORK_OUTPUT_WEIGHTS_OFFSET;
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < NNUE_HIDDEN; ++i) {
      network.outputWeights[half][i] = int16_t(readLittleEndian16(output + 2 * (half * NNUE_HIDDEN + i)));
    }
  }
  network.outputBias = int32_t(readLittleEndian32(image + NETWORK_BIAS_OFFSET));
}

}  // namespace

void fillFeatureIndex(NnueNetwork& network) {
  for (int piece = 0; piece < 12; ++piece) {
    // Piece codes come in pairs per kind, so piece / 2 is the kind, e.g. piece 3 gives kindRow 64.
    int kindRow = (piece / 2) * ROWS_PER_KIND;
    int colour = colourOf(piece);
    for (Square square = 0; square < 64; ++square) {
      // The second perspective swaps the colour half and flips the low three bits of the square,
      // e.g. square 0 becomes 7 and square 10 becomes 13.
      network.featureIndex[WHITE][piece][square] = colour * ROWS_PER_SIDE + kindRow + square;
      network.featureIndex[BLACK][piece][square] = (1 - colour) * ROWS_PER_SIDE + kindRow + (square ^ 7);
    }
  }
}

std::string readNetworkImage(const std::string& path, std::span<const uint8_t> image, NnueNetwork& network) {
  // An image shorter than the full size is refused before any field is read, so every fixed offset
  // below lies inside it.
  if (image.size() < NETWORK_FILE_SIZE) return tooSmallMessage(path, long(image.size()));
  std::string headerFailure = checkHeader(image.data());
  if (!headerFailure.empty()) return headerFailure;
  if (!weightHashMatches(image.data())) {
    return "NNUE: Gewichtshash passt nicht - Datei beschadigt ?\r\n";
  }
  // The network is written only after every check has passed; a failed check leaves it untouched.
  copyWeights(image.data(), network);
  fillFeatureIndex(network);
  network.loaded = true;
  network.useAvx2 = vectorPathSupported();
  return {};
}

std::string readNetworkFile(const std::string& path, NnueNetwork& network) {
  FileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return formatMessage("NNUE: Kann Gewichtsdatei '%s' nicht oeffnen ! (nnue_path ?)\r\n", path.c_str());
  }
  int64_t size = fileSize(file.get());
  if (size < 0) return cannotReadMessage(path);
  if (size_t(size) < NETWORK_FILE_SIZE) return tooSmallMessage(path, long(size));

  // Only the first NETWORK_FILE_SIZE bytes are ever used, so only they are
  // read: a huge file or a directory (whose size reads as 2^63 - 1) never
  // leads to a huge allocation.
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[NETWORK_FILE_SIZE]);
  if (!buffer || std::fread(buffer.get(), 1, NETWORK_FILE_SIZE, file.get()) != NETWORK_FILE_SIZE) {
    return cannotReadMessage(path);
  }
  // The file is closed before parsing, since the image now lives in buffer.
  file.reset();
  return readNetworkImage(path, {buffer.get(), NETWORK_FILE_SIZE}, network);
}

void NnueNetwork::load(const std::string& path) {
  std::string failure = readNetworkFile(path, *this);
  if (!failure.empty()) {
    std::fputs(failure.c_str(), stderr);
    // Any load failure ends the process with status 1 after the message is printed to standard
    // error.
    std::exit(1);
  }
  std::fprintf(stderr, "NNUE: geladen '%s' (%d Parameter, QA=%d QB=%d, %s)\r\n", path.c_str(), NNUE_PARAMETER_COUNT,
               NNUE_QA, NNUE_QB, useAvx2 ? "AVX2" : "skalar");
  // The self test runs only when the vector path is in use.
  if (useAvx2) selfTest();
}
