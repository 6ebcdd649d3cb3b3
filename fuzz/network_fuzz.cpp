// Network file bytes, read three ways: the input as the whole image; the
// shipped network with its header bytes replaced by the input's first 32
// bytes and its weight area filled with the input's remaining bytes over and
// over; and that image again with its weight hash made to match. A refused
// image leaves the network as it was. A loaded network updates accumulators
// move by move exactly as a fresh refresh after the move, on the scalar and
// on the vector path, and both paths evaluate alike whenever the vector
// path's 32-bit partial sums cannot overflow.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "board/board.h"
#include "board/capture.h"
#include "board/make_move.h"
#include "board/movegen.h"
#include "eval/accumulator_move.h"
#include "eval/network_file.h"
#include "eval/nnue_vector.h"
#include "eval/sha256.h"
#include "fuzz/fuzz_check.h"
#include "support/global_network_scope.h"

namespace {

constexpr int64_t PARTIAL_SUM_LIMIT = INT32_MAX;

const char* const POSITIONS[] = {
    START_FEN,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
};

struct Networks {
  std::vector<uint8_t> shippedImage;
  NnueNetwork shipped;
  NnueNetwork reading;  // holds the shipped network before each read
};

Networks& networks() {
  static std::unique_ptr<Networks> instance = [] {
    auto created = std::make_unique<Networks>();
    std::FILE* file = std::fopen(SHIPPED_NETWORK_PATH, "rb");
    FUZZ_CHECK(file != nullptr, "cannot open the shipped network");
    created->shippedImage.resize(NETWORK_FILE_SIZE);
    FUZZ_CHECK(std::fread(created->shippedImage.data(), 1, NETWORK_FILE_SIZE, file) == NETWORK_FILE_SIZE,
               "cannot read the shipped network");
    std::fclose(file);
    FUZZ_CHECK(readNetworkImage("shipped", created->shippedImage, created->shipped).empty(), "shipped network refused");
    return created;
  }();
  return *instance;
}

bool sameNetwork(const NnueNetwork& a, const NnueNetwork& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The image with the input's first bytes as header and the rest repeated
// over the weights, output weights and bias.
std::vector<uint8_t> patchedImage(const uint8_t* data, size_t size) {
  std::vector<uint8_t> image = networks().shippedImage;
  size_t header = std::min(size, NETWORK_WEIGHTS_OFFSET);
  std::copy(data, data + header, image.begin());
  size_t rest = size - header;
  if (rest == 0) return image;
  for (size_t i = NETWORK_WEIGHTS_OFFSET; i < NETWORK_FILE_SIZE; i++) {
    image[i] = data[header + (i - NETWORK_WEIGHTS_OFFSET) % rest];
  }
  return image;
}

void matchWeightHash(std::vector<uint8_t>& image) {
  std::span<const uint8_t> weights(image.data() + NETWORK_WEIGHTS_OFFSET, NETWORK_FILE_SIZE - NETWORK_WEIGHTS_OFFSET);
  Sha256Digest digest = sha256(weights);
  std::copy(digest.begin(), digest.begin() + NETWORK_HASH_SIZE, image.begin() + NETWORK_HASH_OFFSET);
}

// Whether no 32-bit partial sum of the output for `side` to move can
// overflow: the sum of the magnitudes of all its terms stays within the int32
// range. The first weight half goes with the mover's accumulator half.
bool outputSumFitsInt32(const NnueNetwork& network, const Accumulator& accumulator, int side) {
  int64_t magnitude = 0;
  for (int half = 0; half < 2; half++) {
    for (int i = 0; i < NNUE_HIDDEN; i++) {
      int64_t clipped = std::clamp<int32_t>(accumulator.values[side ^ half][i], 0, NNUE_QA);
      magnitude += clipped * clipped * std::abs(int32_t(network.outputWeights[half][i]));
    }
  }
  return magnitude <= PARTIAL_SUM_LIMIT;
}

bool sameAccumulator(const Accumulator& a, const Accumulator& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void checkMoves(NnueNetwork& network, const char* fen) {
  Board board;
  FUZZ_CHECK(board.setFen(fen), "fixed position refused");
  Accumulator parent;
  network.refresh(board, parent);
  for (int side = 0; side < 2 && vectorPathSupported(); side++) {
    if (!outputSumFitsInt32(network, parent, side)) continue;
    FUZZ_CHECK(network.evaluateScalar(parent, side) == network.evaluateVector(parent, side),
               std::string("scalar and vector evaluations differ in ") + fen);
  }
  MoveList moves;
  moves.count = 0;
  generateMoves(board, moves);
  for (int i = 0; i < moves.count; i++) {
    Move move = moves.moves[i];
    int piece = board.squares[moveFrom(move)];
    Board child = board;
    makeMove(child, piece, move);
    Accumulator refreshed;
    network.refresh(child, refreshed);
    bool vector = vectorPathSupported();
    for (bool useVector : {false, vector}) {
      network.useAvx2 = useVector;
      Accumulator updated;
      applyMoveToAccumulator(network, parent, updated, move, piece, capturedPieceOf(board, move),
                             captureSquareOf(board, move));
      FUZZ_CHECK(sameAccumulator(updated, refreshed), std::string("the accumulator update differs from a refresh in ") +
                                                          fen + (useVector ? " (vector path)" : " (scalar path)"));
    }
    network.useAvx2 = vector;
  }
}

void read(const std::vector<uint8_t>& image, bool mustLoad) {
  Networks& all = networks();
  std::string message = readNetworkImage("fuzz.nnue", image, all.reading);
  FUZZ_CHECK(!mustLoad || message.empty(), "a hash-matched image with the shipped header is refused: " + message);
  if (!message.empty()) {
    FUZZ_CHECK(sameNetwork(all.reading, all.shipped), "a refused image changed the network: " + message);
    return;
  }
  FUZZ_CHECK(all.reading.loaded, "a read image left the network unloaded");
  for (const char* fen : POSITIONS) checkMoves(all.reading, fen);
  std::memcpy(static_cast<void*>(&all.reading), &all.shipped, sizeof all.shipped);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  initBoardTables();
  NnueNetwork& reading = networks().reading;
  std::memcpy(static_cast<void*>(&reading), &networks().shipped, sizeof reading);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  read(std::vector<uint8_t>(data, data + size), false);
  std::vector<uint8_t> image = patchedImage(data, size);
  read(image, false);
  matchWeightHash(image);
  bool shippedHeader = std::equal(image.begin(), image.begin() + NETWORK_HASH_OFFSET, networks().shippedImage.begin());
  read(image, shippedHeader);
  return 0;
}
