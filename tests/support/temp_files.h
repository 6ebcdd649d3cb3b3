#pragma once

#include <cstdint>
#include <span>
#include <string>

// A fresh empty directory under the temporary directory, removed with all its
// files when the object goes out of scope.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file (text or bytes) into the directory and returns its path.
  std::string write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// A file holding the given bytes, removed when the object goes out of scope.
class TempFile {
 public:
  explicit TempFile(std::span<const uint8_t> bytes);

  const std::string& path() const { return path_; }

 private:
  TempDirectory directory_;
  std::string path_;
};
