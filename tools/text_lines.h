#pragma once

#include <cstdio>
#include <string>

// Reads the next line of a text file whole, however long, with its "\n" when
// it has one (the last line of a file may lack it). False at the end of the
// file when nothing was left to read.
bool readTextLine(std::FILE* file, std::string& line);
