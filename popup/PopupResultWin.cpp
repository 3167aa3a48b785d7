/*
 * Supplies the won round's look to the shared result popup and decides whether a push is offered.
 * initScore builds the box first, then stop and continue go in, and only a push makes them move
 * aside for a third button.
 */
#include "popup/PopupResultWin.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/InfoData.h"

namespace Popup {
namespace {

constexpr float kNarrowShare = 0.65f;
constexpr float kPushShare = 0.85f;

}  // namespace

PopupResultWin* PopupResultWin::create() {
    return engine::makeAutoreleased<PopupResultWin>();
}

bool PopupResultWin::init() {
    Data::InfoData* info = Data::InfoData::getInstance();
    // An opponent with no money left means a level-up, which also rules out a push below.
    const bool levelUp = info->getComRecord()->money <= 0;
    const std::string notice =
        "축하합니다. 레벨 " + std::to_string(info->getPlayerRecord()->comId + 1) + "(으)로 승급하셨습니다.";
    const Look look{
        {222, 255, 0, 255}, "+", engine::kWhite, "img/game/game_stamp_01.png", "img/game/game_stamp_05.png",
        "snd/game_win.mp3"};
    if (!initScore(look, levelUp, notice)) return false;

    const int pushCount = Core::Gostop::CoreMatgo::getInstance()->board.pushCount;
    const bool offerPush = !levelUp && pushCount <= 1;
    // With a push, three buttons stand in the width of two: the outer ones narrowed, keeping their outer
    // edges.
    const float share = offerPush ? kNarrowShare : 1;
    stop_ = addResultButton("img/menu/button_02.png", "그만", GameParts::kLeftButtonAt, share,
                            &PopupResultWin::clickEvent_Button_Stop);
    continue_ = addResultButton("img/menu/button_03.png", "계속", GameParts::kRightButtonAt, share,
                                &PopupResultWin::clickEvent_Button_Continue);
    // Playing on is what most answer: the keyboard starts there.
    keyFocus().focusOn(continue_);
    if (!offerPush) return true;
    // Narrowing keeps a button's centre, so each is moved outward by half the lost width. With a
    // picture 200 wide, a share of 0.65 leaves 130 and the centre moves 35, which puts the outer
    // edge back where it was.
    for (auto [button, side] : {std::pair{stop_, -1.0f}, {continue_, 1.0f}}) {
        if (!button) continue;
        const engine::Vec2 at = button->position();
        button->setPosition(at.x + side * button->pictureSize().width * (1 - share) / 2, at.y);
    }
    const float middle = (GameParts::kLeftButtonAt.x + GameParts::kRightButtonAt.x) / 2;
    // The title shows 2 to the power of pushes plus one: no push yet gives 2, one push gives 4. A
    // negative count is treated as 0.
    const std::string title = std::to_string(1 << (std::max(pushCount, 0) + 1)) + "배 밀기";
    push_ = addResultButton("img/menu/button_03.png", title, {middle, GameParts::kLeftButtonAt.y}, kPushShare,
                            &PopupResultWin::clickEvent_Button_Push);
    return true;
}

}  // namespace Popup
