#pragma once
#include <string>
#include <vector>

#include "platform/Files.h"

// While it lives, makes one step of the file layer fail with an errno (for paths that end in
// `pathEnd`, any path when it is empty) and records every step the layer asks about.
class FileFault {
public:
    FileFault(platform::FileStep step, int error, std::string pathEnd = "")
        : step_(step), error_(error), pathEnd_(std::move(pathEnd)) {
        platform::setFileFault([this](platform::FileStep asked, const std::string& path) {
            steps.push_back(asked);
            const bool matches = path.size() >= pathEnd_.size() &&
                                 path.compare(path.size() - pathEnd_.size(), pathEnd_.size(), pathEnd_) == 0;
            if (asked != step_ || !matches || error_ == 0) return 0;
            ++injected;
            return error_;
        });
    }
    // Records only.
    FileFault() : FileFault(platform::FileStep::Append, 0) {}
    ~FileFault() { platform::setFileFault({}); }
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;

    std::vector<platform::FileStep> steps;
    int injected = 0;

private:
    platform::FileStep step_;
    int error_;
    std::string pathEnd_;
};
