/*
 * Writes a temporary beside the target, named with the process id, and renames it over the target
 * only after the write, fsync and close succeed.
 */
#include "common/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

bool replaceFile(const std::string& path, const std::function<bool(int descriptor)>& writeContent) {
  std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
  int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (descriptor < 0) return false;
  bool written = writeContent(descriptor) && ::fsync(descriptor) == 0;
  // Close runs even after a failed write, so the descriptor is released either way.
  written = ::close(descriptor) == 0 && written;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}
