#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Writes all `length` bytes to the descriptor, retrying short writes; false
// when a write fails.
bool writeAll(int descriptor, const void* data, size_t length);

// The size of an open file in bytes, leaving it positioned at its start; -1
// when it cannot be told.
int64_t fileSize(std::FILE* file);
