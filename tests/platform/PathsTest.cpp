/*
 * Checks the settable clock, the writable and config folders, and the reason given when the
 * writable folder cannot be used. The fixed time, the writable folder and XDG_CONFIG_HOME are
 * process-wide, so each test first sets the value it reads.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Paths.h"

TEST(Clock, FixedNowIsWhatEveryReaderSees) {
    platform::setNow(1'700'000'000);
    EXPECT_EQ(platform::now(), 1'700'000'000);
    platform::setNow(-5);
    EXPECT_EQ(platform::now(), -5);
    // The fixed time outlives the test, so it is taken away again before other tests run.
    platform::setNow(std::nullopt);
}

TEST(Paths, WritableDirIsCreatedAndEndsWithSlash) {
    // mkdtemp writes the chosen name over the XXXXXX, so this must be a writable array.
    char tmpl[] = "/tmp/matgo-paths-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string nested = std::string(tmpl) + "/a/b";
    platform::setWritableDir(nested);
    EXPECT_EQ(platform::writableDir(), nested + "/");
    struct stat st {};
    EXPECT_EQ(stat(nested.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(Paths, ConfigDirFollowsXdgConfigHome) {
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(platform::configDir(), "/tmp/cfg/matgo/");
}

// Each of these once left the player without saved settings and without a word.
TEST(Paths, UnusableWritableDirsSayWhy) {
    char tmpl[] = "/tmp/matgo-paths-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string base = tmpl;
    // A failed creat returns -1, on which close fails too, so one check covers both.
    ASSERT_EQ(::close(::creat((base + "/file").c_str(), 0644)), 0);
    const struct {
        std::string dir;
        const char* why;
    } cases[] = {
        {base + "/file", "Not a directory"},
        {base + "/file/below", "Not a directory"},
        {"/proc/matgo-data", "No such file or directory"},
        {base + "/" + std::string(5000, 'n'), "File name too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir.substr(0, 60));
        platform::setWritableDir(c.dir);
        EXPECT_EQ(platform::writableDirProblem(), c.why);
    }
    platform::setWritableDir(base + "/fine");
    EXPECT_EQ(platform::writableDirProblem(), std::nullopt);
    if (::geteuid() != 0) {
        // The folder is not set again: the problem must be found at the time of asking.
        ASSERT_EQ(::chmod((base + "/fine").c_str(), 0555), 0);
        EXPECT_EQ(platform::writableDirProblem(), "Permission denied");
    }
}
