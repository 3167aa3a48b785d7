#include <gtest/gtest.h>

#include "engine/Label.h"
#include "popup/PopupInterstitial.h"
#include "popup/PopupRewardedVideo.h"
#include "tests/popup/PopupFlowSupport.h"

namespace {

class PopupAdTest : public popuptest::PopupFlowTest {};

TEST_F(PopupAdTest, AnInterstitialThatCannotBeShownClosesAtOnce) {
    open(Popup::PopupInterstitial::create());
    back();  // taken and ignored
    EXPECT_TRUE(answers.empty());
    // The start delay, then the end delay: well under a second, never a trap.
    engine::runFrames(6 + 30 + 2);
    runAnimation();
    EXPECT_EQ(answers, (std::vector<int>{0}));
    EXPECT_TRUE(host->popups().empty());
}

TEST_F(PopupAdTest, TheVideoPopupWaitsUnderItsTextAndKeepsTheBackKey) {
    int screenHeard = 0;
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    auto* popup = open(Popup::PopupRewardedVideo::create(true), nullptr, true);
    auto* text = dynamic_cast<engine::Label*>(popup->childByName("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "동영상 준비 중...");
    EXPECT_EQ(text->position(), (engine::Vec2{360, 640}));
    auto* layout = dynamic_cast<engine::Panel*>(popup->childByName("layout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->backgroundColor().a, 150);
    back();
    back();
    EXPECT_EQ(screenHeard, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(host->isOpen(popup));
}

}  // namespace
