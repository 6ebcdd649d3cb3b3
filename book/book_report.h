#pragma once

#include <string>

#include "book/book.h"

// Texts of the console book reports, for standard error. Each lists the legal
// moves of the root position in generation order whose resulting position a
// book knows, as coordinate text, and is "No moves in book !\r\n" when there
// is none. The root Board is used for the moves and is the same afterwards.

// Both books: "<move> = <White's mixed score> \r\n" per move.
std::string bookReport(Books& books);
// One book: "<move> = <White's score> (<games counted>)\r\n" per move.
std::string singleBookReport(Book& book);
