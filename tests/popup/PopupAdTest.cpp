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

TEST_F(PopupAdTest, TheVideoPopupKeepsTheBackKeyAndEndsWithTheErrorOfAVideoNotReady) {
    int screenHeard = 0;
    scene->addKeyListener([&](engine::Key, engine::KeyEvent&) { ++screenHeard; });
    auto* popup = Popup::PopupRewardedVideo::create(true);
    ASSERT_NE(popup, nullptr);
    auto* text = dynamic_cast<engine::Label*>(popup->childByName("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "동영상 준비 중...");
    EXPECT_EQ(text->position(), (engine::Vec2{360, 640}));
    auto* layout = dynamic_cast<engine::Panel*>(popup->childByName("layout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->backgroundColor().a, 150);
    popup->init_Callback_2([this](engine::Node* self, int result) {
        answers.push_back(result);
        host->removePopup(self);
    });
    host->addPopup(popup);
    engine::runFrames(2);
    back();  // before the video starts
    EXPECT_EQ(screenHeard, 0);
    EXPECT_TRUE(answers.empty());
    // No video service has started in this run: the error ends the wait half a second later.
    engine::runFrames(6 + 30 + 2);
    EXPECT_EQ(answers, (std::vector<int>{0}));
    EXPECT_EQ(shell::presentations(), (std::vector<std::string>{"toast 동영상 초기화 오류입니다."}));
}

}  // namespace
