#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Writes all `length` bytes to the descriptor, retrying short writes; false
// when a write fails.
bool writeAll(int descriptor, const void* data, size_t length);

// Appends all `length` bytes at the end of the file (opened for writing, by
// one writer) as one record: when a write fails, the bytes of the record
// already written are cut off again, so the file still ends with its last
// whole record. False when the record was not appended.
bool appendWhole(int descriptor, const void* data, size_t length);

// The size of an open file in bytes, leaving it positioned at its start; -1
// when it cannot be told.
int64_t fileSize(std::FILE* file);
