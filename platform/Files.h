#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one way the game touches files. Nothing here follows a planted link when it writes, opens a
// pipe or a device, blocks, or reads without a cap; every failure is a value.
namespace platform {

// Far above any document we write, and below anything that could run the game out of memory.
constexpr size_t kMaxReadBytes = size_t{16} << 20;

enum class ReadError {
    None,
    Missing,     // nothing at the path
    NotRegular,  // a folder, a device, a pipe, a socket: never opened for reading
    TooLarge,    // past the cap
    Unreadable,  // there, but it refuses to be opened or read
};

struct FileRead {
    ReadError error = ReadError::None;
    std::string bytes;  // the whole content when error is None
    explicit operator bool() const { return error == ReadError::None; }
};

// The whole content of a regular file of at most maxBytes. Never blocks on opening.
FileRead readFile(const std::string& path, size_t maxBytes = kMaxReadBytes);
// readFile's bytes, or nullopt for every failure.
std::optional<std::string> readWholeFile(const std::string& path);

// The result of a write: 0, or the errno of the step that failed.
struct WriteResult {
    int error = 0;
    explicit operator bool() const { return error == 0; }
    // The system's words for the error ("No space left on device").
    std::string reason() const;
    // Whether the disk or the player's quota is full.
    bool noSpace() const;
};

// Replaces the file whole or not at all, as a file of the player's own (mode 0600). The bytes go to
// path + ".tmp" in the same folder, created afresh (whatever was at that name, a planted link
// included, is removed first, and a name that cannot be removed fails the write), are synced to
// disk, renamed over path, and the folder is synced. A failure before the rename leaves the old file
// as it was and removes the temporary file; a failure to sync the folder after it is reported too,
// though the new file is then in place.
WriteResult writeFileAtomically(const std::string& path, const void* data, size_t size);

// Appends line and a newline to a log file in one write, never through a link, never to anything
// but a regular file (a pipe is refused at once). A log at or past rotateBytes first moves to
// path + ".1"; when that move fails, the line is dropped, so the log never grows past the bound.
// Earlier lines are never rewritten.
WriteResult appendLine(const std::string& path, std::string_view line, size_t rotateBytes);

// Removes a file (a link itself, never what it points at); nothing there counts as removed. Never
// removes a folder.
WriteResult removeFile(const std::string& path);

// mkdir -p, new folders private to the player (0700): true when dir exists as a directory afterwards.
bool makeDirs(const std::string& dir);

// Moves a file that failed to load to the first free name of path + ".damaged", ".damaged.1",
// ".damaged.2", ..., so that writing defaults in its place destroys nothing and no earlier copy is
// replaced. The new name, or nullopt if there was nothing to move or the move failed (the file is
// then where it was).
std::optional<std::string> keepAside(const std::string& path);

// What became of a file of the player's that failed to load.
enum class ReadStatus {
    Loaded,     // the document now holds the file
    Missing,    // no file, or an empty one
    KeptAside,  // damaged, moved to a ".damaged" name of its own: defaults may be written
    Stuck,      // damaged and could not be moved: the owner must not write over it
};
// Keeps a damaged file aside and says so on stderr: KeptAside, Stuck, or Missing when nothing is
// at the path after all.
ReadStatus keepDamaged(const std::string& path);

// One game per data folder: an exclusive lock on a lock file in it, held until the object goes or
// the process ends however it ends (the system drops the lock of a killed process).
class FolderLock {
public:
    static constexpr const char* kFileName = ".matgo.lock";
    // Takes the lock without waiting.
    explicit FolderLock(const std::string& dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // Whether another process holds it (rather than the lock file failing to open).
    bool inUse() const { return inUse_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
};

// The steps of the writes above, for tests that make one of them fail.
enum class FileStep { OpenTemporary, Write, SyncFile, Rename, SyncFolder, Append };
// Asked before each step: an errno makes the step fail with it, 0 lets it run. Empty removes it.
using FileFault = std::function<int(FileStep step, const std::string& path)>;
void setFileFault(FileFault fault);

}  // namespace platform
