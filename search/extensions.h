#pragma once

#include "search/search_ply.h"

// Steps 10 to 13 of a main-search node: the extension (1/64 ply) the node
// earns from check, the previous move and its neighbourhood in the tree. Adds
// to ply.extension and counts checkExtensions. Tells in `skipStaticPruning`
// that the extension passed one ply before the repeated-check rule.
void addNodeExtensions(SearchPly& ply, int alpha, int beta, bool& skipStaticPruning);

// The extension for a node with a single legal move, granted in two halves,
// then the cap of all extensions of the node at "ext_per_ply".
void addSingleReplyExtensionAndCap(SearchPly& ply);
