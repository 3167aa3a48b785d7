// The zip loader over an archive of fuzzed bytes, kept in memory and opened through its path.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Files.h"

namespace {

int archive() {
    static const int fd = [] {
        const int made = memfd_create("matgo-fuzz-zip", 0);
        if (made < 0) abort();
        return made;
    }();
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int fd = archive();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    engine::Bytes bytes;
    for (const char* entry : {"a.png", "img/b.png", ""}) {
        if (!engine::readZipEntry(path, entry, bytes) && !bytes.empty()) __builtin_trap();
    }
    return 0;
}
