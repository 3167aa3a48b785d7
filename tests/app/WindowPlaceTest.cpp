// The window's size and place from one run to the next, through the configuration folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/AppDelegate.h"
#include "engine/Engine.h"
#include "platform/WindowPlaceFile.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// Goes through two runs in one process: open with nothing saved, resize, remember, close, then
// restore and open again at the remembered size.
TEST(WindowPlace, TheSizeOfOneRunIsTheSizeOfTheNextKeptInTheConfigurationFolder) {
    const std::string config = enginetest::freshTempDir("windowcfg");
    // The final 1 replaces a value that is already set. The variable stays set for the rest of the
    // process.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    engine::StageOptions options;
    options.headless = true;
    // Nothing saved yet: the default window.
    options.window = App::restoredWindowPlace();
    // A width of 0 means that no place is known, and the stage then opens at its default of 720 by
    // 1280.
    EXPECT_EQ(options.window.width, 0);
    ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
    EXPECT_EQ(engine::drawableSize(), (engine::Size{720, 1280}));
    engine::resizeWindow(540, 700);
    engine::runFrames(1);
    EXPECT_EQ(engine::drawableSize(), (engine::Size{540, 700}));
    // Called while the stage is still open, because the place is taken from the live window.
    ASSERT_TRUE(App::rememberWindowPlace());
    engine::closeStage();

    options.window = App::restoredWindowPlace();
    EXPECT_EQ(options.window.width, 540);
    EXPECT_EQ(options.window.height, 700);
    EXPECT_FALSE(options.window.fullScreen);
    ASSERT_TRUE(engine::openStage(options)) << engine::stageError();
    EXPECT_EQ(engine::drawableSize(), (engine::Size{540, 700}));
    EXPECT_EQ(engine::windowPlace().width, 540);
    engine::closeStage();
    // The test never creates the matgo folder itself, so saving must have made it.
    EXPECT_EQ(platform::windowPlacePath(), config + "/matgo/window.cfg");
    EXPECT_TRUE(platform::readWindowPlace(config + "/matgo/window.cfg").has_value());
}

TEST(WindowPlace, ADamagedOrUnlikelyFileIsNoPlace) {
    const std::string dir = enginetest::freshTempDir("windowfile");
    // The nested folder does not exist yet, so the write has to create it.
    const std::string path = dir + "nested/window.cfg";
    // A negative x is a valid place, since a window can stand partly beyond the left edge of the
    // main display; it must come back unchanged.
    ASSERT_TRUE(platform::writeWindowPlace({-30, 40, 600, 1000, true}, path));
    std::optional<platform::SavedWindowPlace> read = platform::readWindowPlace(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->x, -30);
    EXPECT_EQ(read->y, 40);
    EXPECT_EQ(read->width, 600);
    EXPECT_EQ(read->height, 1000);
    EXPECT_TRUE(read->fullScreen);

    // Apart from the empty file, each text has one fault among otherwise good fields, so a refusal
    // can be traced to it. "6oo" has letters after its first digit, and the twenty nines do not
    // fit in 64 bits.
    const struct {
        const char* name;
        const char* text;
    } damaged[] = {
        {"empty", ""},
        {"a field missing", "x=1\ny=2\nwidth=600\nfullscreen=0\n"},
        {"not a number", "x=1\ny=2\nwidth=6oo\nheight=900\nfullscreen=0\n"},
        {"too small", "x=1\ny=2\nwidth=10\nheight=900\nfullscreen=0\n"},
        {"too large", "x=1\ny=2\nwidth=600\nheight=99999\nfullscreen=0\n"},
        {"overflowing", "x=99999999999999999999\ny=2\nwidth=600\nheight=900\nfullscreen=0\n"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        // All cases share one file name; opening it with "w" empties it, so nothing of the
        // previous case remains.
        const std::string file = dir + "damaged.cfg";
        FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs(c.text, out);
        std::fclose(out);
        EXPECT_FALSE(platform::readWindowPlace(file).has_value());
    }
    // A file that does not exist gives the same empty result as a damaged one, so callers need a
    // single check.
    EXPECT_FALSE(platform::readWindowPlace(dir + "missing.cfg").has_value());
}

}  // namespace
