#include "common/file_io.h"

#include <unistd.h>

bool writeAll(int descriptor, const void* data, size_t length) {
  const char* bytes = static_cast<const char*>(data);
  while (length > 0) {
    ssize_t written = ::write(descriptor, bytes, length);
    if (written <= 0) return false;
    bytes += written;
    length -= size_t(written);
  }
  return true;
}

int64_t fileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  int64_t size = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return size;
}
