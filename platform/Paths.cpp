#include "platform/Paths.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"

namespace platform {
namespace {

std::string g_writableDir;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : fallback;
}

std::string homeDir() {
    return envOr("HOME", ".");
}

}  // namespace

const std::string& writableDir() {
    if (g_writableDir.empty()) {
        std::string dir = envOr("MATGO_DATA_DIR", "");
        if (dir.empty()) dir = envOr("XDG_DATA_HOME", homeDir() + "/.local/share") + "/matgo";
        setWritableDir(dir);
    }
    return g_writableDir;
}

void setWritableDir(const std::string& dir) {
    g_writableDir = withSlash(dir);
    // A failure surfaces later as failed file writes, which callers already report.
    makeDirs(g_writableDir);
}

std::optional<std::string> writableDirProblem() {
    const std::string& dir = writableDir();
    // The name ends in '/', so a file of that name fails here too (not a directory).
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return std::string(std::strerror(errno));
    std::string probe = dir + ".matgo-write-test-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

std::string configDir() {
    return withSlash(envOr("XDG_CONFIG_HOME", homeDir() + "/.config") + "/matgo");
}

}  // namespace platform
