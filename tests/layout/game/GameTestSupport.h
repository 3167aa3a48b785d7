#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/lib/ui/UiTestSupport.h"
#include "tests/support/SoundLog.h"

namespace gametest {

// A headless stage with the built pictures, the font and a log of the sounds played.
class TableTest : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        if (HasFatalFailure()) return;
        sounds = &testsupport::SoundLog::install();
        cardSheet = engine::loadTexture("img/game/game_card.png");
        ASSERT_NE(cardSheet, nullptr) << "the built assets are missing";
        srand48(15);
    }
    // With MATGO_SCREENSHOT_DIR set, keeps a picture of the canvas there for a person to look at.
    static void keepScreenshot(const std::string& name) {
        const char* folder = std::getenv("MATGO_SCREENSHOT_DIR");
        if (folder && *folder) {
            EXPECT_TRUE(engine::screenshot(std::string(folder) + "/" + name + ".png"));
        }
    }

    std::vector<std::string>* sounds = nullptr;
    engine::Texture* cardSheet = nullptr;
};

}  // namespace gametest
