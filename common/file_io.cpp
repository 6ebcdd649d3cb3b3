#include "common/file_io.h"

#include <unistd.h>

#include <cerrno>

bool writeAll(int descriptor, const void* data, size_t length) {
  const char* bytes = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t written = ::write(descriptor, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    length -= size_t(written);
  }
  return true;
}

bool appendWhole(int descriptor, const void* data, size_t length) {
  off_t end = ::lseek(descriptor, 0, SEEK_END);
  if (end < 0) return false;
  if (writeAll(descriptor, data, length)) return true;
  // A write cut short (a full disk, a size limit) is cut off again; should
  // even that fail, readers still find a torn last record. The caller sees
  // the error of the write.
  int writeError = errno;
  [[maybe_unused]] int cut = ::ftruncate(descriptor, end);
  errno = writeError;
  return false;
}

int64_t fileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  int64_t size = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return size;
}
