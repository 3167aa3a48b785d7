// The game in a real window with the OpenGL renderer, under a virtual X server: a few hundred frames
// of auto-play, then a clean close.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "tests/layout/game/GameScreenSupport.h"

namespace gametest {
namespace {

constexpr const char* kInsideXvfb = "MATGO_TEST_IN_XVFB";

class GameWindowTest : public GameScreenTest {
protected:
    bool headless() const override { return false; }
    // The virtual X server's OpenGL draws on the processor; taken anyway, to try the OpenGL path.
    bool anyOpenGL() const override { return true; }
    void SetUp() override {
        if (!std::getenv(kInsideXvfb)) GTEST_SKIP() << "runs inside the virtual X server only";
        unsetenv("SDL_VIDEODRIVER");
        GameScreenTest::SetUp();
    }
};

TEST_F(GameWindowTest, AutoPlayRunsInAnOpenGLWindowAndClosesCleanly) {
    EXPECT_EQ(engine::rendererName(), "opengl");
    setSpeed(1);
    Data::InfoMem::getInstance()->setAutoPlayEnabled(true);
    ASSERT_NE(enterGame(), nullptr);
    EXPECT_EQ(engine::runFrames(300), 300);
    EXPECT_GT(core()->chairs[0].pee.getCount() + core()->chairs[1].pee.getCount() + storedGames(), 0)
        << "cards were played";
    screenshot("window_opengl.png");

    // Drawn region by region into the kept picture, the window shows what one whole drawing shows, once
    // play holds still (the toast gone; only the auto-play lamp still blinks).
    screen()->setSchedule(false, true);
    engine::runFrames(300);
    std::vector<engine::Color> regions, whole;
    int width = 0, height = 0;
    ASSERT_TRUE(engine::captureWindow(regions, width, height));
    enginetest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());  // a drawing into a render target: the next frame is drawn whole
    engine::runFrames(1);
    ASSERT_TRUE(engine::captureWindow(whole, width, height));
    ASSERT_EQ(regions.size(), whole.size());
    size_t differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += !enginetest::near(regions[i], whole[i], 2);
    EXPECT_LT(differ, whole.size() / 100) << differ << " of " << whole.size();
}

// Starts this test binary again under xvfb-run, so the window test runs wherever xvfb is installed.
TEST(GameWindow, RunsUnderAVirtualXServer) {
    if (std::getenv(kInsideXvfb)) GTEST_SKIP() << "already inside";
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    // The OpenGL driver keeps a few blocks to the end that the leak checker cannot even name; the
    // game's own memory is checked by the headless tests, so the window run leaves leak checks out.
    const std::string command = std::string("env ASAN_OPTIONS=detect_leaks=0 ") + kInsideXvfb +
                                "=1 xvfb-run -a -s '-screen 0 1024x1400x24' " + self +
                                " --gtest_filter=GameWindowTest.* > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace
}  // namespace gametest
