#include "book/book_moves.h"

// Scaffolding until the books are read: no book move.
BookChoice chooseBookMove(Engine&) { return {NO_MOVE, 0}; }
int32_t bookOffset(const Engine&, Move) { return 0; }
