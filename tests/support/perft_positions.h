#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A position of the standard perft table with its leaf counts by depth, from
// depth 1 on.
struct PerftPosition {
  std::string fen;
  std::vector<uint64_t> leaves;
};

// The positions of tests/data/perft-standard.epd ("FEN ;D1 n ;D2 n ..."), in
// file order; fails the current test when a depth is out of order.
std::vector<PerftPosition> standardPerftPositions();
