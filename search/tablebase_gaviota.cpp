// The tablebase probes through the Gaviota library (gtb-probe.h). Compiled
// only when the library was found at build time.

#include <gtb-probe.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "search/tablebases.h"

namespace {

// The library reads the files of one compression scheme; the 4th is the one
// table sets are usually distributed in.
constexpr int COMPRESSION_SCHEME = tb_CP4;
// 0: set-up reports are returned silently; 1: returned as text, which is then
// copied to standard error (standard output is the protocol channel).
constexpr int REPORT_VERBOSITY = 1;
// Only distance-to-mate probes are made, so no part of the cache is reserved
// for win-draw-loss blocks.
constexpr int WDL_CACHE_FRACTION = 0;
constexpr int MIN_CACHE_MEGABYTES = 1;
// tb_availability() sets bit 2 * (n - 3) when at least one n-piece table is
// present, for n = 3..6.
constexpr int SMALLEST_TABLE_PIECES = 3;
constexpr int LARGEST_TABLE_PIECES = 6;
// A side has at most 16 men; each list also holds its terminator.
constexpr int MAX_MEN_PER_SIDE = 16;

// Process-wide state mirroring the library's own, which is global:
//  - registeredPaths: the directory list last handed to the library, owned
//    here until the next registration replaces it (nullptr before the first);
//  - coveredPieces: the largest piece count of the registered tables, 0 when
//    none; probes of more pieces are not made;
//  - cacheReady: the block cache exists. The library refuses a probe made
//    before its cache exists and goes on refusing that table until the tables
//    are registered again, so no probe reaches it before then.
const char** registeredPaths = nullptr;
int coveredPieces = 0;
bool cacheReady = false;

// The directory itself and its immediate subdirectories (in name order), so a
// folder holding one subfolder per compression scheme works as well.
std::vector<std::string> searchDirectories(const std::string& directory) {
  std::vector<std::string> directories{directory};
  std::vector<std::string> subdirectories;
  std::error_code error, entryError;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
    if (it->is_directory(entryError)) subdirectories.push_back(it->path().string());
  std::sort(subdirectories.begin(), subdirectories.end());
  directories.insert(directories.end(), subdirectories.begin(), subdirectories.end());
  return directories;
}

int largestCoveredPieces(unsigned availability) {
  int largest = 0;
  for (int pieces = SMALLEST_TABLE_PIECES; pieces <= LARGEST_TABLE_PIECES; pieces++)
    if (availability & (1u << (2 * (pieces - SMALLEST_TABLE_PIECES)))) largest = pieces;
  return largest;
}

void registerDirectories(const std::vector<std::string>& directories) {
  const char** paths = tbpaths_init();
  for (const std::string& directory : directories) paths = tbpaths_add(paths, directory.c_str());
  const char* report = tb_is_initialized() ? tb_restart(REPORT_VERBOSITY, COMPRESSION_SCHEME, paths)
                                           : tb_init(REPORT_VERBOSITY, COMPRESSION_SCHEME, paths);
  if (report) std::fputs(report, stderr);
  if (registeredPaths) tbpaths_done(registeredPaths);
  registeredPaths = paths;
}

// Orvane numbers squares file-major (a1 = 0, a2 = 1), the library rank-major
// (a1 = 0, b1 = 1).
unsigned librarySquare(Square s) { return unsigned(rankOf(s) * 8 + fileOf(s)); }

// One side's men in the library's form: squares and piece kinds, each list
// closed by tb_NOSQUARE / tb_NOPIECE.
struct LibrarySide {
  unsigned squares[MAX_MEN_PER_SIDE + 1];
  unsigned char kinds[MAX_MEN_PER_SIDE + 1];
  int count = 0;
};

// Orvane's piece kind (code / 2) runs pawn, knight, bishop, rook, queen, king,
// the library's the same from tb_PAWN on.
void collectMen(const Board& board, LibrarySide sides[2]) {
  for (int piece = WHITE_PAWN; piece <= BLACK_KING; piece++) {
    LibrarySide& side = sides[colourOf(piece)];
    const PieceList& list = board.pieceList[piece];
    for (int i = 0; i < list.count; i++) {
      side.squares[side.count] = librarySquare(list.square[i]);
      side.kinds[side.count] = (unsigned char)(tb_PAWN + piece / 2);
      side.count++;
    }
  }
  for (int colour = WHITE; colour <= BLACK; colour++) {
    sides[colour].squares[sides[colour].count] = tb_NOSQUARE;
    sides[colour].kinds[sides[colour].count] = tb_NOPIECE;
  }
}

bool hasCastlingRights(const Board& board) {
  return std::any_of(std::begin(board.castleRights), std::end(board.castleRights), [](uint8_t right) { return right; });
}

}  // namespace

int initTablebases(const char* directory) {
  coveredPieces = 0;
  if (!directory || !*directory) return 0;
  registerDirectories(searchDirectories(directory));
  coveredPieces = largestCoveredPieces(tb_availability());
  // Cached blocks may come from the tables registered before.
  if (cacheReady) tbcache_flush();
  return coveredPieces;
}

void setTablebaseCache(int megabytes) {
  size_t bytes = size_t(std::clamp(megabytes, MIN_CACHE_MEGABYTES, MAX_TABLEBASE_CACHE_MB)) << 20;
  bool allocated =
      tbcache_is_on() ? tbcache_restart(bytes, WDL_CACHE_FRACTION) : tbcache_init(bytes, WDL_CACHE_FRACTION);
  cacheReady = allocated && tbcache_is_on();
}

bool tablebaseCacheExists() { return cacheReady; }

int maxPieces() { return coveredPieces; }

bool probeTablebase(const Board& board, int& v) {
  if (!cacheReady || board.pieceCount[WHITE] + board.pieceCount[BLACK] > coveredPieces) return false;
  if (hasCastlingRights(board)) return false;
  LibrarySide sides[2];
  collectMen(board, sides);
  unsigned epSquare = board.epSquare == NO_SQUARE ? unsigned(tb_NOSQUARE) : librarySquare(board.epSquare);
  int side = board.sideToMove();
  unsigned stm = side == WHITE ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE;
  unsigned info = tb_UNKNOWN, plies = 0;
  if (!tb_probe_hard(stm, epSquare, tb_NOCASTLE, sides[WHITE].squares, sides[BLACK].squares, sides[WHITE].kinds,
                     sides[BLACK].kinds, &info, &plies))
    return false;
  // plies counts from this position to the mate: the winner's moves and the
  // loser's replies, 0 when the side to move is already mated.
  switch (info) {
    case tb_DRAW: v = 0; return true;
    case tb_WMATE: v = side == WHITE ? tbWinValue(int(plies)) : tbLossValue(int(plies)); return true;
    case tb_BMATE: v = side == BLACK ? tbWinValue(int(plies)) : tbLossValue(int(plies)); return true;
    default: return false;  // tb_FORBID (an illegal position) or tb_UNKNOWN
  }
}

void closeTablebases() {
  if (tbcache_is_on()) tbcache_done();
  if (tb_is_initialized()) tb_done();
  if (registeredPaths) registeredPaths = tbpaths_done(registeredPaths);
  coveredPieces = 0;
  cacheReady = false;
}
