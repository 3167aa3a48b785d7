#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Far above any document we write, and below anything that could run the game out of memory.
constexpr size_t kMaxReadBytes = size_t{16} << 20;

// The whole content of a regular file of at most kMaxReadBytes, or nullopt if it is missing, larger,
// not a regular file (a folder, a device, a pipe: none is ever opened for reading) or unreadable.
// Never blocks on opening.
std::optional<std::string> readWholeFile(const std::string& path);

// Replaces the file whole or not at all: the bytes go to path + ".tmp" in the same folder, are checked,
// flushed and synced to disk, and only then renamed over path. On any failure the old file is left as it
// was, the temporary file is removed, and the result is false.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// mkdir -p: true when dir exists as a directory afterwards.
bool makeDirs(const std::string& dir);

// Moves a file that failed to load to the first free name of path + ".damaged", ".damaged.1",
// ".damaged.2", ..., so that writing defaults in its place destroys nothing and no earlier copy is
// replaced. The new name, or nullopt if there was nothing to move or the move failed (the file is
// then where it was).
std::optional<std::string> keepAside(const std::string& path);

}  // namespace platform
