/*
 * Manages a private temporary directory made by mkdtemp and removed with everything in it on
 * destruction. TempFile owns one such directory holding a single file named "file".
 */
#include "support/temp_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
  // If mkdtemp fails, path_ stays empty and the destructor removes nothing.
  path_ = mkdtemp(pattern.data()) ? pattern : "";
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // Removal errors go into an error code instead of being thrown from the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::write(const std::string& name, const std::string& content) const {
  std::string path = path_ + "/" + name;
  // The bytes are written unchanged in binary mode. The stream closes at the end of the statement,
  // so the file is complete before its path is returned.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// directory_ is declared before path_, so it exists when path_'s initializer writes into it.
TempFile::TempFile(std::span<const uint8_t> bytes)
    : path_(directory_.write("file", std::string(bytes.begin(), bytes.end()))) {}
