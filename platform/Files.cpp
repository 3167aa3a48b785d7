#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

// Ten thousand damaged copies side by side means something else is wrong; stop keeping more.
constexpr int kMaxDamagedCopies = 10000;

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

// Makes the rename itself durable. Best effort: by now the new file is in place, so a failure here
// cannot be reported as a failed write.
void syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
    // Looking before opening keeps a device or a pipe from ever being opened; the non-blocking open
    // and the second look cover a file swapped in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxReadBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (got == 0) {
            ::close(fd);
            return content;
        }
        // A file that grows while we read is held to the same cap.
        if (content.size() + static_cast<size_t>(got) > kMaxReadBytes) break;
        content.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return std::nullopt;
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty() || (data == nullptr && size > 0)) return false;
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDir(parentDir(path));
    persist();
    return true;
}

bool makeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    for (size_t end = 1; end <= dir.size(); ++end) {
        if (end < dir.size() && dir[end] != '/') continue;
        const std::string part = dir.substr(0, end);
        // An existing folder may still refuse mkdir (EACCES on a parent we cannot write).
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST && !isDir(part)) return false;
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

}  // namespace platform
