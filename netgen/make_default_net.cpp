// Writes the engine's default network file (see default_network.h):
//   make-default-net <output file>
// The output depends on nothing but this source, so it can be regenerated
// and compared byte for byte.

#include <cstdio>
#include <vector>

#include "netgen/default_network.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make-default-net <output file>\n", stderr);
    return 2;
  }
  std::vector<uint8_t> image = buildNetworkFile(defaultNetworkWeights());
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) {
    std::fprintf(stderr, "make-default-net: cannot create %s\n", argv[1]);
    return 1;
  }
  bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "make-default-net: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
