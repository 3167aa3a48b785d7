#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

// A test binary runs all its tests in one process, in any order, so every test starts from the
// state a new process would have, whatever the test before it left behind.
namespace testsupport {

// What every test starts with unless it sets its own.
inline constexpr long kSeed = 20240601;
inline constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC

// A new empty folder of the test's temporary directory, ending in '/'.
inline std::string freshTempDir(const char* tag = "test") {
    std::string pattern = ::testing::TempDir() + "matgo_" + tag + "_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    if (!made) std::abort();  // a test without its own folder could touch real files
    return std::string(made) + "/";
}

// The operating-system seams: a new writable folder with the configuration folder inside it, the
// clock fixed, local time UTC, the random stream seeded. Returns the writable folder.
inline std::string resetSeams(const char* tag = "test") {
    const std::string dir = freshTempDir(tag);
    platform::setWritableDir(dir);
    setenv("XDG_CONFIG_HOME", (dir + "config").c_str(), 1);
    platform::setNow(kNow);
    setenv("TZ", "UTC0", 1);
    tzset();
    srand48(kSeed);
    return dir;
}

// The 2D layer: no stage or scene, nothing left in the scheduler, the silent audio player, input on.
inline void resetEngine() {
    engine::closeStage();
    engine::setAudioPlayer(nullptr);
    engine::resetScheduler();
    engine::setInputEnabled(true);
    engine::drainAutoreleasePool();
}

// The base of the fixtures: the seams and the shared state are reset before every test, and the
// shared state again after it. A fixture whose tests reach further singletons extends
// resetSharedState() (calling its base first).
class FreshStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = resetSeams();
        resetSharedState();
    }
    void TearDown() override { resetSharedState(); }
    virtual void resetSharedState() { resetEngine(); }

    std::string dataDir;  // the writable folder of this test
};

}  // namespace testsupport
