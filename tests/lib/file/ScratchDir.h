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

private:
    std::string path_;
};
