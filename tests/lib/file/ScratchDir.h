#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Paths.h"

// A fresh folder under /tmp that is the writable directory for the test's lifetime, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/matgo-storage-XXXXXX";
        // Without a folder of its own the test could touch real files: stop at once.
        if (!mkdtemp(pattern)) std::abort();
        path_ = std::string(pattern) + "/";
        platform::setWritableDir(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The folder, ending in '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }
    // A folder inside (not yet made) whose path leaves room for `name` and its ".tmp" but not for
    // its ".damaged" (PATH_MAX is 4096): keeping that file aside fails whoever runs the test.
    std::string crampedDir(const std::string& name) const {
        const size_t length = 4090 - name.size();
        std::string dir = path_;
        while (dir.size() + 201 < length) dir += std::string(200, 'd') + "/";
        return dir + std::string(length - dir.size() - 1, 'e') + "/";
    }

private:
    std::string path_;
};
