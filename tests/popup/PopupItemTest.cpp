/*
 * Checks the item popup, the review prompt and the snapshot choice by their texts and by the codes
 * that land in `answers`. What the item popup offers depends on three times held by InfoData, so
 * setTimes has to run before that popup is created. Most interactions are done twice in a row,
 * because one opened popup may give at most one answer.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "data/InfoData.h"
#include "popup/PopupItem.h"
#include "popup/PopupReviewAD.h"
#include "popup/PopupSnapshot.h"
#include "tests/popup/PopupFlowSupport.h"

using Popup::PopupItem;

namespace {

// Builds the JSON object that setItemTimes takes. The current time is part of it, so a test
// decides how long the wait is without depending on the real clock.
void setTimes(int64_t now, int64_t item, int64_t video) {
    rapidjson::Document answer;
    // AddMember works only on an object, and a new Document starts out as null.
    answer.SetObject();
    auto& allocator = answer.GetAllocator();
    answer.AddMember("date_curr", now, allocator);
    answer.AddMember("date_item", item, allocator);
    answer.AddMember("date_video", video, allocator);
    Data::InfoData::getInstance()->setItemTimes(answer);
}

class PopupItemTest : public popuptest::PopupFlowTest {};

TEST_F(PopupItemTest, OffersWhatTheThreeTimesAllow) {
    struct Case {
        const char* what;
        int64_t now, item, video;
        const char* message;
        const char* left;
        const char* right;
        int rightAnswer;
    };
    const int64_t t = 1'800'000'000;
    // The item time is looked at first: once it is reached, use is offered even with the video
    // time 500 ahead. While waiting, a video time that is reached offers the charge and a later
    // one only the advertisement. The wait is in seconds: 3,660 reads as 1 hour 1 minute, 72,000
    // as 20 hours without minutes, and 30 as less than a minute.
    const Case cases[] = {
        {"item time reached", t, t, t + 500, "아이템을 사용하면\n20시간 이후에 다시 사용할 수 있습니다.",
         "아껴두기", "사용하기", PopupItem::RESULT_USE},
        {"item time passed", t, t - 1, 0, "아이템을 사용하면\n20시간 이후에 다시 사용할 수 있습니다.",
         "아껴두기", "사용하기", PopupItem::RESULT_USE},
        {"waiting, video free", t, t + 3660, t, "아직 사용할 수 없습니다.\n남은시간 :  01시간 01분", "닫기",
         "충전하기", PopupItem::RESULT_CHARGE},
        {"waiting, video used", t, t + 72000, t + 71000, "아직 사용할 수 없습니다.\n남은시간 :  20시간",
         "닫기", "광고만 보기", PopupItem::RESULT_SHOW_AD},
        {"under a minute", t, t + 30, t + 30, "아직 사용할 수 없습니다.\n남은시간 : 1분 미만", "닫기",
         "광고만 보기", PopupItem::RESULT_SHOW_AD},
    };
    for (const Case& c : cases) {
        setTimes(c.now, c.item, c.video);
        answers.clear();
        audio.effects.clear();
        PopupItem* popup = open(PopupItem::create());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->messageLabel()->text(), c.message) << c.what;
        EXPECT_EQ(popup->leftButton()->titleLabel()->text(), c.left) << c.what;
        EXPECT_EQ(popup->rightButton()->titleLabel()->text(), c.right) << c.what;
        // The icon exists only in the charge form; in the other forms chargeIcon() is null.
        EXPECT_EQ(popup->chargeIcon() != nullptr, c.rightAnswer == PopupItem::RESULT_CHARGE) << c.what;
        EXPECT_EQ(audio.effects, (std::vector<std::string>{"snd/game_popup.mp3"}));
        // The right button is tapped first and the left one straight after. Only the first may be
        // recorded, so a late tap cannot turn the choice into a close.
        tapAt(popup->background(), 390, 75);
        tapAt(popup->background(), 150, 75);
        runAnimation();
        EXPECT_EQ(answers, (std::vector<int>{c.rightAnswer})) << c.what;
    }
}

TEST_F(PopupItemTest, TheChargeMarkBlinksAndTheLeftButtonAndBackKeyClose) {
    const int64_t t = 1'800'000'000;
    // The item is 100 seconds away and the video time is reached, which is the charge form and the
    // one with an icon.
    setTimes(t, t + 100, t);
    PopupItem* popup = open(PopupItem::create(), nullptr, /*keepOpen=*/true);
    engine::Sprite* icon = popup->chargeIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->position(), (engine::Vec2{433, 75}));
    // One blink lasts 1.2 s: shown for 1 s, hidden for 0.2 s, again and again.
    int hidden = 0;
    // Three blinks of 72 frames at 60 frames a second. The hidden 0.2 s is 12 frames, so 36 are
    // expected in all, and the tolerance of 3 allows one frame of rounding per blink.
    for (int frame = 0; frame < 3 * 72; ++frame) {
        engine::runFrames(1);
        if (!icon->isVisible()) ++hidden;
    }
    EXPECT_NEAR(hidden, 3 * 12, 3);

    back();
    back();
    EXPECT_EQ(answers, (std::vector<int>{PopupItem::RESULT_CLOSE}));
    // The popup was opened to stay after answering, so it is removed here; otherwise topPopup()
    // below might not be the new one.
    host->removePopup(popup);
    runAnimation();
    answers.clear();
    open(PopupItem::create());
    // The box is the popup's first child, and the tap point is given relative to it.
    tapAt(host->topPopup()->children()[0], 150, 75);
    EXPECT_EQ(answers, (std::vector<int>{PopupItem::RESULT_CLOSE}));
}

TEST_F(PopupItemTest, TheReviewPromptAnswersLaterOrReviewOnce) {
    struct Case {
        const char* how;
        int answer;
    };
    // The back key and the left button must give the same code, so leaving the prompt counts as
    // putting it off.
    for (const Case& c : {Case{"later", Popup::PopupReviewAD::RESULT_LATER},
                          Case{"review", Popup::PopupReviewAD::RESULT_REVIEW},
                          Case{"back", Popup::PopupReviewAD::RESULT_LATER}}) {
        answers.clear();
        audio.effects.clear();
        Popup::PopupReviewAD* popup = open(Popup::PopupReviewAD::create());
        engine::Node* background = popup->children()[0];
        EXPECT_EQ(background->contentSize(), (engine::Size{540, 300}));
        // The same input is given twice before any animation runs, so the second one meets a popup
        // that has just answered.
        for (int press = 0; press < 2; ++press) {
            if (std::string(c.how) == "later") tapAt(background, 150, 75);
            if (std::string(c.how) == "review") tapAt(background, 390, 75);
            if (std::string(c.how) == "back") back();
        }
        runAnimation();
        EXPECT_EQ(answers, (std::vector<int>{c.answer})) << c.how;
        EXPECT_EQ(audio.effects, (std::vector<std::string>{"snd/game_popup.mp3"}));
        EXPECT_TRUE(host->popups().empty());
    }
}

TEST_F(PopupItemTest, TheSnapshotChoiceAnswersItsButtonsAndRestoreOnlyWhenUsable) {
    struct Case {
        bool restoreEnabled;
        const char* button;
        int answer;  // -1: no answer
    };
    const Case cases[] = {
        {true, "restore", Popup::PopupSnapshot::RESULT_RESTORE},
        {false, "restore", -1},
        {false, "backup", Popup::PopupSnapshot::RESULT_BACKUP},
        {true, "close", Popup::PopupSnapshot::RESULT_CLOSE},
        {false, "back", Popup::PopupSnapshot::RESULT_CLOSE},
    };
    for (const Case& c : cases) {
        answers.clear();
        auto* popup =
            open(Popup::PopupSnapshot::create("클라우드", "단말기", c.restoreEnabled), nullptr, true);
        EXPECT_EQ(popup->cloudLabel()->text(), "클라우드");
        EXPECT_EQ(popup->localLabel()->text(), "단말기");
        EXPECT_EQ(popup->restoreButton()->contentSize().width, 560);
        const std::string button = c.button;
        // Two presses give a disabled restore button two chances to answer and the other buttons a
        // chance to answer twice.
        for (int press = 0; press < 2; ++press) {
            if (button == "restore") tapOn(popup->restoreButton());
            if (button == "backup") tapOn(popup->backupButton());
            if (button == "close") tapOn(popup->closeButton());
            if (button == "back") back();
        }
        // Whole lists are compared, so -1 demands an empty list and any other case exactly one
        // code.
        EXPECT_EQ(answers, c.answer < 0 ? std::vector<int>{} : std::vector<int>{c.answer}) << c.button;
        // The popup was opened to stay, and with restore disabled it never answered, so the test
        // removes it itself.
        host->removePopup(popup);
        runAnimation();
    }
}

}  // namespace
