/*
 * Reads the perft table from the source tree on each call. Each line is split into its FEN and a
 * run of ";Dn count" pairs.
 */
#include "support/perft_positions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::vector<PerftPosition> standardPerftPositions() {
  std::ifstream file(ORVANE_SOURCE_DIR "/tests/data/perft-standard.epd");
  std::vector<PerftPosition> positions;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The FEN is everything before the first " ;", so "fen ;D1 20 ;D2 400" gives counts 20 and 400
    // for depths 1 and 2.
    PerftPosition position{line.substr(0, line.find(" ;")), {}};
    std::istringstream fields(line.substr(position.fen.size()));
    std::string depthField;
    // Reading stops at the first pair that does not parse. A missing file gives an empty list and
    // no failure.
    for (uint64_t leaves; fields >> depthField >> leaves;) {
      EXPECT_EQ(depthField, ";D" + std::to_string(position.leaves.size() + 1)) << line;
      position.leaves.push_back(leaves);
    }
    positions.push_back(position);
  }
  return positions;
}
