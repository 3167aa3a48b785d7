#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "tests/lib/file/ScratchDir.h"

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool write(const std::string& path, const std::string& bytes) {
    return bool(platform::writeFileAtomically(path, bytes.data(), bytes.size()));
}

TEST(Files, ReadWholeFileGivesEveryByteOrNothing) {
    ScratchDir dir;
    const std::string bytes = std::string("head\0tail", 9) + std::string(200000, 'z');
    ASSERT_TRUE(write(dir.file("big.bin"), bytes));
    EXPECT_EQ(platform::readWholeFile(dir.file("big.bin")), bytes);
    ASSERT_TRUE(write(dir.file("empty.bin"), ""));
    EXPECT_EQ(platform::readWholeFile(dir.file("empty.bin")), "");
    EXPECT_EQ(platform::readWholeFile(dir.file("missing.bin")), std::nullopt);
    EXPECT_EQ(platform::readWholeFile(dir.path()), std::nullopt);
}

TEST(Files, AtomicWriteReplacesTheFileWhole) {
    ScratchDir dir;
    ASSERT_TRUE(write(dir.file("data.dat"), "a long first version"));
    ASSERT_TRUE(write(dir.file("data.dat"), "short"));
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat")), "short");
    EXPECT_FALSE(exists(dir.file("data.dat.tmp")));
}

// Each stand-in makes one step of the write fail, also for root (a read-only folder does not stop root).
TEST(Files, FailedAtomicWriteLeavesTheOldFileByteForByte) {
    const struct {
        const char* what;
        std::function<void(const ScratchDir&)> prepare;
        const char* target;
    } cases[] = {
        {"disk full",
         [](const ScratchDir& d) { ASSERT_EQ(::symlink("/dev/full", d.file("data.dat.tmp").c_str()), 0); },
         "data.dat"},
        {"a folder where the temporary file goes",
         [](const ScratchDir& d) { ASSERT_EQ(::mkdir(d.file("data.dat.tmp").c_str(), 0755), 0); },
         "data.dat"},
        {"a folder where the file goes",
         [](const ScratchDir& d) { ASSERT_EQ(::mkdir(d.file("folder").c_str(), 0755), 0); }, "folder"},
        {"a parent that is a regular file", [](const ScratchDir&) {}, "data.dat/inner"},
    };
    const std::string old = std::string("old\0bytes", 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        ASSERT_TRUE(write(dir.file("data.dat"), old));
        c.prepare(dir);
        EXPECT_FALSE(write(dir.file(c.target), "new content"));
        EXPECT_EQ(platform::readWholeFile(dir.file("data.dat")), old);
        struct stat st {};
        if (::lstat(dir.file("data.dat.tmp").c_str(), &st) == 0) {
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << "temporary file left behind";
        }
    }
}

TEST(Files, ReadOnlyFolderRefusesTheWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ScratchDir dir;
    ASSERT_TRUE(write(dir.file("sav.dat"), "old"));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(write(dir.file("sav.dat"), "new"));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(platform::readWholeFile(dir.file("sav.dat")), "old");
}

TEST(Files, MakeDirsCreatesMissingParents) {
    ScratchDir dir;
    EXPECT_TRUE(platform::makeDirs(dir.file("a/b/c")));
    EXPECT_TRUE(platform::makeDirs(dir.file("a/b/c/")));  // already there
    ASSERT_TRUE(write(dir.file("file"), "x"));
    EXPECT_FALSE(platform::makeDirs(dir.file("file")));
    EXPECT_FALSE(platform::makeDirs(dir.file("file/below")));
    EXPECT_FALSE(platform::makeDirs(""));
}

TEST(Files, KeepAsideNeverReplacesAnOlderCopy) {
    ScratchDir dir;
    EXPECT_EQ(platform::keepAside(dir.file("data.dat")), std::nullopt);
    ASSERT_TRUE(write(dir.file("data.dat"), "first"));
    EXPECT_EQ(platform::keepAside(dir.file("data.dat")), dir.file("data.dat.damaged"));
    // A folder, even a full one, in the way of a name is passed over like a file.
    ASSERT_EQ(::mkdir(dir.file("data.dat.damaged.1").c_str(), 0755), 0);
    ASSERT_TRUE(write(dir.file("data.dat.damaged.1/inside"), "x"));
    ASSERT_TRUE(write(dir.file("data.dat"), "second"));
    EXPECT_EQ(platform::keepAside(dir.file("data.dat")), dir.file("data.dat.damaged.2"));
    ASSERT_TRUE(write(dir.file("data.dat"), "third"));
    EXPECT_EQ(platform::keepAside(dir.file("data.dat")), dir.file("data.dat.damaged.3"));
    EXPECT_FALSE(exists(dir.file("data.dat")));
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged")), "first");
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.1/inside")), "x");
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.2")), "second");
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.3")), "third");
}

// None of these may be opened for reading, let alone read to the end: each would hang the start
// or fill the memory.
TEST(Files, ReadWholeFileReadsOnlyRegularFilesWithinTheCap) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/urandom", dir.file("random").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("pipe").c_str(), dir.file("link-to-pipe").c_str()), 0);
    // Sparse: the size is there without the bytes.
    ASSERT_TRUE(write(dir.file("huge"), ""));
    ASSERT_EQ(::truncate(dir.file("huge").c_str(), static_cast<off_t>(platform::kMaxReadBytes) + 1), 0);
    ASSERT_TRUE(write(dir.file("at-cap"), ""));
    ASSERT_EQ(::truncate(dir.file("at-cap").c_str(), static_cast<off_t>(platform::kMaxReadBytes)), 0);
    for (const char* name : {"pipe", "zero", "random", "link-to-pipe", "huge"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::readWholeFile(dir.file(name)), std::nullopt);
    }
    EXPECT_EQ(platform::readWholeFile("/dev/null"), std::nullopt);
    EXPECT_EQ(platform::readWholeFile(dir.file("at-cap")).value_or("").size(), platform::kMaxReadBytes);
}

}  // namespace
