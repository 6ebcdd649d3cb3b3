// Writes the engine's default network file (see default_network.h):
//   make-default-net <output file>
// The output depends on nothing but this source, so it can be regenerated
// and compared byte for byte. The file is replaced only once it is written
// whole, so an interrupted run leaves the old one.

#include <cstdio>
#include <vector>

#include "common/file_io.h"
#include "common/replace_file.h"
#include "netgen/default_network.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make-default-net <output file>\n", stderr);
    return 2;
  }
  std::vector<uint8_t> image = buildNetworkFile(defaultNetworkWeights());
  bool written =
      replaceFile(argv[1], [&image](int descriptor) { return writeAll(descriptor, image.data(), image.size()); });
  if (!written) {
    std::fprintf(stderr, "make-default-net: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
