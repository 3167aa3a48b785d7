#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

// Files a hostile hand can leave where the game reads a player or configuration file.
struct HostileFile {
    std::string what;
    std::function<void(const std::string& path)> make;
};

// A link to /dev/zero, one to /dev/urandom, and a named pipe: a reader that opens them and reads
// to the end fills the memory or waits for ever.
inline std::vector<HostileFile> specialFiles() {
    return {
        {"a link to /dev/zero",
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"a link to /dev/urandom",
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/urandom", p.c_str()), 0); }},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    };
}

// Puts each file in place of `path` in turn (removing what the case before left there) and runs
// `check` after each.
inline void withEachFile(const std::string& path, const std::vector<HostileFile>& files,
                         const std::function<void()>& check) {
    for (const HostileFile& file : files) {
        SCOPED_TRACE(file.what);
        ::unlink(path.c_str());
        file.make(path);
        check();
    }
}
