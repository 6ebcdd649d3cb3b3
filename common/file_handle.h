#pragma once

#include <cstdio>
#include <memory>

// A C stream that is closed when the handle goes out of scope.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;
