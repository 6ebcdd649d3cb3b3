#include "board/move_nodes.h"

#include "board/geometry.h"

MoveNode* knightNodes[64];
MoveNode* kingNodes[64];
MoveNode* rookNodes[64];
MoveNode* bishopNodes[64];
MoveNode* queenNodes[64];
MoveNode** pieceNodes[12];

namespace {

// Knights 336, kings 420, rooks 896, bishops 560, queens 1456 nodes.
constexpr int NODE_POOL_SIZE = 3668;
MoveNode nodePool[NODE_POOL_SIZE];
int nodesUsed;

constexpr int KNIGHT_RANK_OFFSET[8] = {1, -1, 2, -2, 1, -1, 2, -2};
constexpr int KNIGHT_FILE_OFFSET[8] = {2, 2, 1, 1, -2, -2, -1, -1};
constexpr int KNIGHT_DIRECTION = -3;
constexpr int ROOK_RAYS[4] = {0, 4, 6, 2};
constexpr int BISHOP_RAYS[4] = {1, 3, 7, 5};

MoveNode* newNode(Square from, Square to, int dir, int dist) {
  MoveNode* node = &nodePool[nodesUsed++];
  *node = MoveNode{makeMoveWord(from, to), to, dir, dist, nullptr, nullptr};
  return node;
}

// Builds a list of single steps (knight or king): next and nextRay agree.
template <typename StepTarget>
MoveNode* buildStepList(Square from, StepTarget target) {
  MoveNode* head = nullptr;
  MoveNode* last = nullptr;
  for (int i = 0; i < 8; i++) {
    int dir = 0;
    Square to = target(i, dir);
    if (to == NO_SQUARE) continue;
    MoveNode* node = newNode(from, to, dir, 0);
    if (last) last->next = last->nextRay = node;
    else head = node;
    last = node;
  }
  return head;
}

Square knightTarget(Square from, int i, int& dir) {
  int file = fileOf(from) + KNIGHT_FILE_OFFSET[i];
  int rank = rankOf(from) + KNIGHT_RANK_OFFSET[i];
  dir = KNIGHT_DIRECTION;
  if (file < 0 || file > 7 || rank < 0 || rank > 7) return NO_SQUARE;
  return makeSquare(file, rank);
}

Square kingTarget(Square from, int d, int& dir) {
  dir = d;
  return RayLength[from][d] > 0 ? Square(RaySquares[from][d][1]) : NO_SQUARE;
}

// Builds the rays of a slider in the given order. Every node's next leads to
// the node appended after it; every node of a ray gets nextRay = the first
// node of the next non-empty ray. Returns the head; `tail` receives the last
// node and `lastRayHead` the first node of the last ray.
MoveNode* buildRayList(Square from, const int (&rays)[4], MoveNode*& tail, MoveNode*& lastRayHead) {
  MoveNode* head = nullptr;
  MoveNode* previousRayHead = nullptr;
  tail = nullptr;
  for (int d : rays) {
    MoveNode* rayHead = nullptr;
    for (int k = 1; k <= RayLength[from][d]; k++) {
      MoveNode* node = newNode(from, RaySquares[from][d][k], d, k);
      if (tail) tail->next = node;
      if (!rayHead) rayHead = node;
      if (!head) head = node;
      tail = node;
    }
    if (!rayHead) continue;
    for (MoveNode* n = previousRayHead; n && n != rayHead; n = n->next) n->nextRay = rayHead;
    previousRayHead = rayHead;
  }
  lastRayHead = previousRayHead;
  return head;
}

MoveNode* buildSliderList(Square from, const int (&rays)[4]) {
  MoveNode *tail, *lastRayHead;
  return buildRayList(from, rays, tail, lastRayHead);
}

// A rook list followed by a bishop list: the last rook ray's nodes continue
// into the first bishop node through both pointers.
MoveNode* buildQueenList(Square from) {
  MoveNode *rookTail, *lastRookRay, *bishopTail, *lastBishopRay;
  MoveNode* head = buildRayList(from, ROOK_RAYS, rookTail, lastRookRay);
  MoveNode* bishopHead = buildRayList(from, BISHOP_RAYS, bishopTail, lastBishopRay);
  rookTail->next = bishopHead;
  for (MoveNode* n = lastRookRay; n != bishopHead; n = n->next) n->nextRay = bishopHead;
  return head;
}

}  // namespace

void buildMoveNodeLists() {
  nodesUsed = 0;
  for (Square s = 0; s < 64; s++) {
    knightNodes[s] = buildStepList(s, [s](int i, int& dir) { return knightTarget(s, i, dir); });
    kingNodes[s] = buildStepList(s, [s](int d, int& dir) { return kingTarget(s, d, dir); });
    rookNodes[s] = buildSliderList(s, ROOK_RAYS);
    bishopNodes[s] = buildSliderList(s, BISHOP_RAYS);
    queenNodes[s] = buildQueenList(s);
  }
  MoveNode** byKind[6] = {nullptr, knightNodes, bishopNodes, rookNodes, queenNodes, kingNodes};
  for (int piece = 0; piece < 12; piece++) pieceNodes[piece] = byKind[piece / 2];
}
