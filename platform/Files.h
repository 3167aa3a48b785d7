#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The whole content of a file, or nullopt if it cannot be opened or read to the end.
std::optional<std::string> readWholeFile(const std::string& path);

// Replaces the file whole or not at all: the bytes go to path + ".tmp" in the same folder, are checked,
// flushed and synced to disk, and only then renamed over path. On any failure the old file is left as it
// was, the temporary file is removed, and the result is false.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// mkdir -p: true when dir exists as a directory afterwards.
bool makeDirs(const std::string& dir);

// Moves a file that failed to load to path + ".damaged" (replacing an older one), so that writing
// defaults in its place destroys nothing. False if there was nothing to move or the move failed.
bool keepAside(const std::string& path);

}  // namespace platform
