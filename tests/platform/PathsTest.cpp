#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Paths.h"

TEST(Clock, FixedNowIsWhatEveryReaderSees) {
    platform::setNow(1'700'000'000);
    EXPECT_EQ(platform::now(), 1'700'000'000);
    platform::setNow(-5);
    EXPECT_EQ(platform::now(), -5);
    platform::setNow(std::nullopt);
}

TEST(Paths, WritableDirIsCreatedAndEndsWithSlash) {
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
