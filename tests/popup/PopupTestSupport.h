#pragma once
#include "manager/PopupManager.h"
#include "tests/lib/ui/UiTestSupport.h"
#include "tests/support/SharedState.h"

namespace popuptest {

// Pictures of the message popup, one colour each, so that pixels tell the parts apart.
inline constexpr engine::Color kBackgroundColour{240, 230, 200, 255};
inline constexpr engine::Color kNegativeButtonColour{200, 60, 60, 255};
inline constexpr engine::Color kPositiveButtonColour{40, 120, 220, 255};

// The stage of uitest::StageTest with a new popup host in its scene, and the rest of the game's
// singletons as a new process has them.
class PopupStageTest : public uitest::StageTest {
protected:
    void SetUp() override {
        uitest::StageTest::SetUp();
        host = Manager::PopupManager::getInstance();
    }
    void resetSharedState() override {
        uitest::StageTest::resetSharedState();
        testsupport::resetGame();
    }
    // The message popup's pictures, made here instead of read from the built assets.
    static void cachePopupPictures() {
        uitest::solidTexture("img/menu/popup_bg_01.png", 60, 60, kBackgroundColour);
        uitest::solidTexture("img/menu/button_02.png", 200, 80, kNegativeButtonColour);
        uitest::solidTexture("img/menu/button_03.png", 200, 80, kPositiveButtonColour);
    }
    // Frames for an open or close animation of 0.2 s, and one more for its end step.
    static void runAnimation() { engine::runFrames(13); }

    Manager::PopupManager* host = nullptr;
};

}  // namespace popuptest
