/*
 * Draws popups and reads pixels back from the canvas, so it notices a box that has its nodes but
 * is not painted where it belongs. The first test takes popups from a table of factories, adds
 * each straight to the host and samples one point inside the box and one near the canvas corner.
 * The second counts bright pixels along one row to find the text of the video wait.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>

#include "data/InfoData.h"
#include "popup/PopupAbout.h"
#include "popup/PopupGRAC.h"
#include "popup/PopupItem.h"
#include "popup/PopupMenu.h"
#include "popup/PopupReviewAD.h"
#include "popup/PopupRewardedVideo.h"
#include "popup/PopupSnapshot.h"
#include "tests/popup/PopupFlowSupport.h"

namespace {

// Every popup drawn whole on the canvas: its background fills its place and the canvas around
// it stays dark. With MATGO_SCREENSHOT_DIR set, each is saved there for a look.
class PopupLookTest : public popuptest::PopupFlowTest {};

struct Look {
    const char* file;
    std::function<engine::Node*()> make;
};

TEST_F(PopupLookTest, EveryPopupDrawsItsBackgroundInPlace) {
    rapidjson::Document times;
    // The item is 4720 - 1000 = 3,720 seconds away and the video time 900 has passed, so the item
    // popup is drawn in its charge form.
    times.Parse(R"({"date_curr": 1000, "date_item": 4720, "date_video": 900})");
    Data::InfoData::getInstance()->setItemTimes(times);
    const Look looks[] = {
        {"popup_menu.png", [] { return Popup::PopupMenu::create(true); }},
        {"popup_about.png", [] { return Popup::PopupAbout::create(); }},
        {"popup_grac.png", [] { return Popup::PopupGRAC::create(); }},
        {"popup_item_charge.png", [] { return Popup::PopupItem::create(); }},
        {"popup_review.png", [] { return Popup::PopupReviewAD::create(); }},
        {"popup_snapshot.png",
         [] {
             return Popup::PopupSnapshot::create(
                 "서버에 백업된 데이터 정보\n\n승 : 12, 패 : 7, 무 : 1\n보유액 : 1,234,567콩\n\n'2026-12-24 "
                 "21:30' 에 백업",
                 "현재 게임 데이터 정보\n\n승 : 3, 패 : 2, 무 : 0\n보유액 : 50,000콩", false);
         }},
    };
    for (const Look& look : looks) {
        engine::Node* popup = look.make();
        ASSERT_NE(popup, nullptr) << look.file;
        host->addPopup(popup);
        runAnimation();
        screenshot(look.file);
        engine::Node* background = popup->children()[0];
        uitest::Canvas canvas;
        ASSERT_TRUE(canvas.capture());
        // toWorld turns a point given relative to the box, 12 in from its left edge at half
        // height, into the canvas position that is sampled.
        engine::Vec2 inside = background->toWorld({12, background->contentSize().height / 2});
        engine::Color fill = canvas.at(inside.x, inside.y);
        // The three channels add up to at most 765. The box must exceed 300 and the surroundings
        // stay below 60, so the two cannot be confused.
        EXPECT_GT(fill.r + fill.g + fill.b, 300) << look.file;
        engine::Color outside = canvas.at(5, 5);
        EXPECT_LT(outside.r + outside.g + outside.b, 60) << look.file;
        // Each popup is taken off before the next is drawn, or it would still cover the sampled
        // points.
        host->removeChild(popup);
        engine::runFrames(1);
    }
}

TEST_F(PopupLookTest, TheVideoWaitDimsTheScreenUnderItsText) {
    host->addPopup(Popup::PopupRewardedVideo::create(true));
    engine::runFrames(5);  // before the video starts, 0.1 s after the popup arrives
    screenshot("popup_rewarded_wait.png");
    uitest::Canvas canvas;
    ASSERT_TRUE(canvas.capture());
    int white = 0;
    // Takes 320 samples along the row, from x = 200 to 519, and needs more than 20 that are bright
    // in all three channels.
    for (float x = 200; x < 520; x += 1) {
        engine::Color c = canvas.at(x, 640);
        if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
    }
    EXPECT_GT(white, 20);
}

}  // namespace
