#include "platform/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <functional>
#include <string>

#include "tests/lib/file/ScratchDir.h"
#include "tests/platform/FileFault.h"

namespace {

// lstat looks at the entry itself, so even a link that points nowhere counts as existing.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool write(const std::string& path, const std::string& bytes) {
    return bool(platform::writeFileAtomically(path, bytes.data(), bytes.size()));
}

TEST(Files, ReadWholeFileGivesEveryByteOrNothing) {
    ScratchDir dir;
    // The explicit length keeps the zero byte: 4 + 1 + 4 = 9, so the file holds 200009 bytes.
    // Without it the string would end at "head".
    const std::string bytes = std::string("head\0tail", 9) + std::string(200000, 'z');
    ASSERT_TRUE(write(dir.file("big.bin"), bytes));
    EXPECT_EQ(platform::readWholeFile(dir.file("big.bin")), bytes);
    ASSERT_TRUE(write(dir.file("empty.bin"), ""));
    // An empty file is a successful read with no bytes, which callers must be able to tell from
    // nullopt for a missing one.
    EXPECT_EQ(platform::readWholeFile(dir.file("empty.bin")), "");
    EXPECT_EQ(platform::readWholeFile(dir.file("missing.bin")), std::nullopt);
    EXPECT_EQ(platform::readWholeFile(dir.path()), std::nullopt);
}

TEST(Files, AtomicWriteReplacesTheFileWhole) {
    ScratchDir dir;
    ASSERT_TRUE(write(dir.file("data.dat"), "a long first version"));
    ASSERT_TRUE(write(dir.file("data.dat"), "short"));
    // The second text is the shorter one, so a tail of the first left in place would show here.
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat")), "short");
    EXPECT_FALSE(exists(dir.file("data.dat.tmp")));
}

// Each stand-in makes one step of the write fail, also for root (a read-only folder does not stop root).
TEST(Files, FailedAtomicWriteLeavesTheOldFileByteForByte) {
    using platform::FileStep;
    const struct {
        const char* what;
        std::function<void(const ScratchDir&)> prepare;
        const char* target;
        FileStep step = FileStep::Append;
        int error = 0;
    } cases[] = {
        {"the temporary file cannot be made", [](const ScratchDir&) {}, "data.dat", FileStep::OpenTemporary,
         EMFILE},
        {"disk full", [](const ScratchDir&) {}, "data.dat", FileStep::Write, ENOSPC},
        {"the disk fails to keep the bytes", [](const ScratchDir&) {}, "data.dat", FileStep::SyncFile, EIO},
        {"the rename fails", [](const ScratchDir&) {}, "data.dat", FileStep::Rename, EXDEV},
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
        FileFault fault(c.step, c.error);
        const platform::WriteResult written =
            platform::writeFileAtomically(dir.file(c.target), "new content", 11);
        EXPECT_FALSE(written);
        if (c.error != 0) {
            EXPECT_EQ(written.error, c.error);
        }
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
    // EXPECT rather than ASSERT, so that a failure still reaches the chmod below that makes the
    // folder writable again.
    EXPECT_FALSE(write(dir.file("sav.dat"), "new"));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(platform::readWholeFile(dir.file("sav.dat")), "old");
}

TEST(Files, MakeDirsCreatesMissingParents) {
    ScratchDir dir;
    EXPECT_TRUE(platform::makeDirs(dir.file("a/b/c")));
    EXPECT_TRUE(platform::makeDirs(dir.file("a/b/c/")));  // already there
    ASSERT_TRUE(write(dir.file("file"), "x"));
    // A name that exists but is not a folder is a failure, unlike the existing folder above.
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
    // The plain name is taken by "first" and .1 by the folder, so the search goes on to .2.
    EXPECT_EQ(platform::keepAside(dir.file("data.dat")), dir.file("data.dat.damaged.2"));
    ASSERT_TRUE(write(dir.file("data.dat"), "third"));
    EXPECT_EQ(platform::keepAside(dir.file("data.dat")), dir.file("data.dat.damaged.3"));

    EXPECT_FALSE(exists(dir.file("data.dat")));
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged")), "first");
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.1/inside")), "x");
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.2")), "second");
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat.damaged.3")), "third");
}

// The numbering with nothing in the way: each copy takes the next number, none is skipped.
TEST(Files, KeepAsideCountsUpFromOne) {
    ScratchDir dir;
    const char* expected[] = {"sav.dat.damaged", "sav.dat.damaged.1", "sav.dat.damaged.2"};
    for (const char* name : expected) {
        ASSERT_TRUE(write(dir.file("sav.dat"), name));
        EXPECT_EQ(platform::keepAside(dir.file("sav.dat")), dir.file(name));
        EXPECT_EQ(platform::readWholeFile(dir.file(name)), name);
    }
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
    // One byte over the cap must be refused, while at-cap below sits exactly on it and must be
    // read whole: the limit is inclusive.
    ASSERT_EQ(::truncate(dir.file("huge").c_str(), static_cast<off_t>(platform::kMaxReadBytes) + 1), 0);
    ASSERT_TRUE(write(dir.file("at-cap"), ""));
    ASSERT_EQ(::truncate(dir.file("at-cap").c_str(), static_cast<off_t>(platform::kMaxReadBytes)), 0);
    for (const char* name : {"pipe", "zero", "random", "link-to-pipe", "huge"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::readWholeFile(dir.file(name)), std::nullopt);
    }
    EXPECT_EQ(platform::readWholeFile("/dev/null"), std::nullopt);
    // value_or turns a refused read into size 0, which fails the comparison instead of touching an
    // empty optional.
    EXPECT_EQ(platform::readWholeFile(dir.file("at-cap")).value_or("").size(), platform::kMaxReadBytes);
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Every step is asked for in order: dropping the sync of the file or of the folder shows here.
TEST(Files, AtomicWriteSyncsTheFileThenRenamesThenSyncsTheFolder) {
    using platform::FileStep;
    ScratchDir dir;
    FileFault recorder;
    ASSERT_TRUE(write(dir.file("data.dat"), "bytes"));
    EXPECT_EQ(recorder.steps,
              (std::vector<FileStep>{FileStep::OpenTemporary, FileStep::Write, FileStep::SyncFile,
                                     FileStep::Rename, FileStep::SyncFolder}));
}

// The rename has happened, but without the folder's sync it may not survive a power cut: the
// caller hears of it (and keeps its data for the next save).
TEST(Files, FailedFolderSyncIsReportedWithTheNewFileInPlace) {
    ScratchDir dir;
    ASSERT_TRUE(write(dir.file("data.dat"), "old"));
    FileFault fault(platform::FileStep::SyncFolder, EIO);
    EXPECT_EQ(platform::writeFileAtomically(dir.file("data.dat"), "new", 3).error, EIO);
    EXPECT_EQ(fault.injected, 1);
    EXPECT_EQ(platform::readWholeFile(dir.file("data.dat")), "new");
}

// A link planted at the temporary name, or at the file itself, must neither be written through nor
// end up as the file: the outside file keeps its bytes and the file is a regular one of the player's.
TEST(Files, AtomicWriteNeverWritesThroughAPlantedLink) {
    for (const char* planted : {"sav.dat.tmp", "sav.dat"}) {
        SCOPED_TRACE(planted);
        ScratchDir dir;
        ScratchDir outside;
        ASSERT_TRUE(write(outside.file("victim"), "outside"));
        ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file(planted).c_str()), 0);
        ASSERT_TRUE(write(dir.file("sav.dat"), "record"));
        EXPECT_EQ(platform::readWholeFile(outside.file("victim")), "outside");
        EXPECT_EQ(platform::readWholeFile(dir.file("sav.dat")), "record");
        EXPECT_TRUE(S_ISREG(modeOf(dir.file("sav.dat"))));
        EXPECT_FALSE(exists(dir.file("sav.dat.tmp")));
    }
}

// Other local users can read neither the record nor the folders it lives in, whatever the umask.
TEST(Files, PlayerFilesAndFoldersArePrivate) {
    ScratchDir dir;
    const mode_t previous = ::umask(0);
    EXPECT_TRUE(platform::makeDirs(dir.file("a/b")));
    ASSERT_TRUE(write(dir.file("a/b/data.dat"), "x"));
    EXPECT_EQ(platform::appendLine(dir.file("a/b/analytics.log"), "x", 100).error, 0);
    ::umask(previous);
    EXPECT_EQ(modeOf(dir.file("a")) & 0777, 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b")) & 0777, 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b/data.dat")) & 0777, 0600u);
    EXPECT_EQ(modeOf(dir.file("a/b/analytics.log")) & 0777, 0600u);
}

std::string logText(const ScratchDir& dir, const std::string& name) {
    return platform::readWholeFile(dir.file(name)).value_or("<none>");
}

// The log moves aside once it has reached the bound, not a byte later, and never holds more.
TEST(Files, AppendRotatesAtExactlyTheBound) {
    const struct {
        size_t before;
        bool rotated;
    } cases[] = {{9, false}, {10, true}, {11, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ScratchDir dir;
        const std::string old(c.before, 'o');
        ASSERT_TRUE(write(dir.file("x.log"), old));
        ASSERT_TRUE(platform::appendLine(dir.file("x.log"), "new", 10));
        EXPECT_EQ(logText(dir, "x.log"), c.rotated ? "new\n" : old + "new\n");
        EXPECT_EQ(logText(dir, "x.log.1"), c.rotated ? old : "<none>");
    }
}

// What stands in the way of the rotation (a folder with something in it) must not let the log grow.
TEST(Files, AppendDropsTheLineWhenTheRotationFails) {
    ScratchDir dir;
    ASSERT_TRUE(write(dir.file("x.log"), std::string(10, 'o')));
    ASSERT_TRUE(platform::makeDirs(dir.file("x.log.1/inside")));
    EXPECT_FALSE(platform::appendLine(dir.file("x.log"), "new", 10));
    EXPECT_EQ(logText(dir, "x.log"), std::string(10, 'o'));
}

// None of these may take the line or hang: a link to an outside file, a pipe with no reader, a pipe
// being read, a folder.
TEST(Files, AppendWritesOnlyToARegularFileOfItsOwn) {
    ScratchDir dir;
    ScratchDir outside;
    ASSERT_TRUE(write(outside.file("victim"), "outside"));
    ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file("linked.log").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe.log").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.file("read.log").c_str(), 0600), 0);
    const int reader = ::open(dir.file("read.log").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(platform::makeDirs(dir.file("folder.log")));
    for (const char* name : {"linked.log", "pipe.log", "read.log", "folder.log"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::appendLine(dir.file(name), "line", 1 << 20));
    }
    char got[8];
    EXPECT_LE(::read(reader, got, sizeof got), 0);
    ::close(reader);
    EXPECT_EQ(platform::readWholeFile(outside.file("victim")), "outside");
}

TEST(Files, FolderLockIsHeldByOneAtATime) {
    ScratchDir dir;
    {
        platform::FolderLock first(dir.path());
        ASSERT_TRUE(first.held());
        platform::FolderLock second(dir.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.inUse());
    }
    platform::FolderLock again(dir.path());
    EXPECT_TRUE(again.held());
    // A lock file that cannot be opened is not "in use".
    platform::FolderLock nowhere(dir.file("missing/folder"));
    EXPECT_FALSE(nowhere.held());
    EXPECT_FALSE(nowhere.inUse());
}

// Another process holds the folder until it is killed; its lock goes with it.
TEST(Files, FolderLockOfAKilledProcessIsFree) {
    ScratchDir dir;
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::FolderLock lock(dir.path());
        const char said = lock.held() ? 'y' : 'n';
        if (::write(ready[1], &said, 1) != 1) ::_exit(2);
        char never;
        while (::read(hold[0], &never, 1) != 0) {
        }
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    EXPECT_EQ(said, 'y');
    EXPECT_TRUE(platform::FolderLock(dir.path()).inUse());
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(platform::FolderLock(dir.path()).held());
    for (int fd : {ready[0], ready[1], hold[0], hold[1]}) ::close(fd);
}

TEST(Files, RemoveFileTakesTheNameOnly) {
    ScratchDir dir;
    ScratchDir outside;
    ASSERT_TRUE(write(outside.file("victim"), "outside"));
    ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file("link").c_str()), 0);
    ASSERT_TRUE(platform::makeDirs(dir.file("folder")));
    EXPECT_TRUE(platform::removeFile(dir.file("link")));
    EXPECT_TRUE(platform::removeFile(dir.file("missing")));
    EXPECT_FALSE(platform::removeFile(dir.file("folder")));
    EXPECT_FALSE(exists(dir.file("link")));
    EXPECT_TRUE(exists(dir.file("folder")));
    EXPECT_EQ(platform::readWholeFile(outside.file("victim")), "outside");
}

}  // namespace
