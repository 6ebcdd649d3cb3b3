#pragma once

#include <string>

// The bytes of a file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);
