#pragma once

#include <functional>
#include <string>

// Writes the file at `path` so that no failure and no crash ever leaves it
// half written. `writeContent` writes the bytes to a new file in the same
// folder (named after `path` with the process id and ".tmp" appended, so two
// processes sharing the folder never write the same one) and returns whether
// every write succeeded; the new file then replaces `path` in one rename, but
// only after the flush to disk and the close have succeeded too. Returns
// false when that did not happen: `path` is as it was and the new file is
// removed. A process that dies during the write leaves `path` as it was and
// the new file behind.
bool replaceFile(const std::string& path, const std::function<bool(int descriptor)>& writeContent);
