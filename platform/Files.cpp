#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

// Ten thousand damaged copies side by side means something else is wrong; stop keeping more.
constexpr int kMaxDamagedCopies = 10000;

constexpr mode_t kPlayerFileMode = 0600;
constexpr mode_t kPlayerFolderMode = 0700;

FileFault& fileFault() {
    static FileFault fault;
    return fault;
}

// The injected errno for this step, or 0.
int injected(FileStep step, const std::string& path) {
    const FileFault& fault = fileFault();
    return fault ? fault(step, path) : 0;
}

// errno after a failed call, or the injected one in place of the call.
template <class Call>
int attempt(FileStep step, const std::string& path, Call call) {
    if (int error = injected(step, path)) return error;
    return call() ? 0 : errno;
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string parentDir(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

#ifdef __EMSCRIPTEN__
// In the page the files are in memory, copied to the browser's storage after each change; only this
// thread ever touches them, so nothing can appear at `to` between the look and the move.
void persist() {
    EM_ASM(if (Module['matgoPersist']) Module['matgoPersist']());
}

bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    persist();
    return true;
}
#else
void persist() {}

// Falls back to link and unlink where the file system has no RENAME_NOREPLACE; both fail on an
// existing target, so an earlier copy is never replaced.
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}
#endif

bool isDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The log opened for appending, or -1 with errno set: never a link, never anything but a regular
// file, and a pipe with no reader fails at once instead of blocking.
int openLog(const std::string& path, off_t& size) {
    int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               kPlayerFileMode);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    size = st.st_size;
    return fd;
}

}  // namespace

FileRead readFile(const std::string& path, size_t maxBytes) {
    FileRead result;
    // Looking before opening keeps a device or a pipe from ever being opened; the non-blocking open
    // and the second look cover a file swapped in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        result.error = errno == ENOENT ? ReadError::Missing : ReadError::Unreadable;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = ReadError::NotRegular;
        return result;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = ReadError::Unreadable;
        return result;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.error = ReadError::NotRegular;
        return result;
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        result.error = ReadError::TooLarge;
        return result;
    }
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = ReadError::Unreadable;
            break;
        }
        if (got == 0) break;
        // A file that grows while we read is held to the same cap.
        if (result.bytes.size() + static_cast<size_t>(got) > maxBytes) {
            result.error = ReadError::TooLarge;
            break;
        }
        result.bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    if (result.error != ReadError::None) result.bytes.clear();
    return result;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    FileRead read = readFile(path);
    if (!read) return std::nullopt;
    return std::move(read.bytes);
}

std::string WriteResult::reason() const {
    return error == 0 ? "" : std::strerror(error);
}

bool WriteResult::noSpace() const {
    return error == ENOSPC || error == EDQUOT;
}

WriteResult writeFileAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty() || (data == nullptr && size > 0)) return {EINVAL};
    const std::string temporary = path + ".tmp";
    // Left by a run that was killed mid-save, or planted: only the name goes, never what it points at.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT && errno != EISDIR && errno != EPERM) {
        return {errno};
    }
    int fd = -1;
    if (int error = attempt(FileStep::OpenTemporary, temporary, [&] {
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        kPlayerFileMode);
            return fd >= 0;
        })) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
        }
        return {error};
    }
    int error = attempt(FileStep::Write, temporary,
                        [&] { return writeAll(fd, static_cast<const char*>(data), size); });
    if (error == 0) error = attempt(FileStep::SyncFile, temporary, [&] { return ::fsync(fd) == 0; });
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        error =
            attempt(FileStep::Rename, path, [&] { return ::rename(temporary.c_str(), path.c_str()) == 0; });
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {error};
    }
    const std::string folder = parentDir(path);
    const WriteResult synced{attempt(FileStep::SyncFolder, folder, [&] { return syncDir(folder); })};
    persist();
    return synced;
}

WriteResult appendLine(const std::string& path, std::string_view line, size_t rotateBytes) {
    if (int error = injected(FileStep::Append, path)) return {error};
    off_t size = 0;
    int fd = openLog(path, size);
    if (fd < 0) return {errno};
    if (static_cast<uint64_t>(size) >= rotateBytes) {
        ::close(fd);
        if (::rename(path.c_str(), (path + ".1").c_str()) != 0) return {errno};
        fd = openLog(path, size);
        if (fd < 0) return {errno};
    }
    std::string text(line);
    text.push_back('\n');
    WriteResult result;
    if (!writeAll(fd, text.data(), text.size())) result.error = errno;
    ::close(fd);
    return result;
}

WriteResult removeFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        persist();
        return {};
    }
    return {errno == ENOENT ? 0 : errno};
}

bool makeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    for (size_t end = 1; end <= dir.size(); ++end) {
        if (end < dir.size() && dir[end] != '/') continue;
        const std::string part = dir.substr(0, end);
        // An existing folder may still refuse mkdir (EACCES on a parent we cannot write).
        if (::mkdir(part.c_str(), kPlayerFolderMode) != 0 && errno != EEXIST && !isDir(part)) return false;
    }
    return isDir(dir);
}

std::optional<std::string> keepAside(const std::string& path) {
    if (path.empty()) return std::nullopt;
    for (int copy = 0; copy < kMaxDamagedCopies; ++copy) {
        std::string aside = path + ".damaged";
        if (copy > 0) aside += "." + std::to_string(copy);
        if (moveWithoutReplacing(path, aside)) return aside;
        if (errno != EEXIST && errno != ENOTEMPTY && errno != EISDIR) return std::nullopt;
    }
    return std::nullopt;
}

ReadStatus keepDamaged(const std::string& path) {
    if (!exists(path)) return ReadStatus::Missing;
    if (const std::optional<std::string> aside = keepAside(path)) {
        std::fprintf(stderr, "matgo: %s could not be read; it is kept as %s\n", path.c_str(), aside->c_str());
        return ReadStatus::KeptAside;
    }
    std::fprintf(stderr,
                 "matgo: %s could not be read, nor moved aside; the game starts with defaults and leaves "
                 "the file as it is\n",
                 path.c_str());
    return ReadStatus::Stuck;
}

FolderLock::FolderLock(const std::string& dir) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path += kFileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 kPlayerFileMode);
    if (fd_ < 0) return;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        inUse_ = errno == EWOULDBLOCK;
    }
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

void setFileFault(FileFault fault) {
    fileFault() = std::move(fault);
}

}  // namespace platform
