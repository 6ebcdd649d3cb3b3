#pragma once

#include <cstdint>

#include "search/search_ply.h"

// Values of SearchPly::materialClass, written by evaluatePosition. Classes 4
// and 6 are decided without the network (the search ends a class-4 node at
// once); classes 1, 2 and 5 adjust the network score.
constexpr int32_t MATERIAL_CLASS_PLAIN = 0;                // network score as it is
constexpr int32_t MATERIAL_CLASS_MOVER_LONE_MINOR = 1;     // side to move has K + one minor: score <= 0
constexpr int32_t MATERIAL_CLASS_OPPONENT_LONE_MINOR = 2;  // opponent has K + one minor: score >= 0
constexpr int32_t MATERIAL_CLASS_DRAW = 4;                 // recognised draw: 0
constexpr int32_t MATERIAL_CLASS_OPPOSITE_BISHOPS = 5;     // bishops of opposite colours and pawns: scaled
constexpr int32_t MATERIAL_CLASS_ROOK_VS_MINOR = 6;        // K + R against K + one minor: 0

// Evaluations never exceed this in either direction.
constexpr int32_t EVALUATION_LIMIT = 10000;

// The static evaluation of the ply's position from the side to move's view:
// the network output on accumulator slot `ply.ply` of the engine (which must
// be current), clipped to +-EVALUATION_LIMIT, with the draw and scaling rules
// of the material classes above. Never returns -1, the search's draw score.
// Sets materialClass (and materialScale unless the class is plain) and counts
// evalCalls and fullEvals.
int32_t evaluatePosition(SearchPly& ply);
