#include "popup/PopupResultWin.h"

#include <algorithm>
#include <string>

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
    const bool levelUp = info->getComRecord()->money <= 0;
    const std::string notice =
        "축하합니다. 레벨 " + std::to_string(info->getPlayerRecord()->comId + 1) + "(으)로 승급하셨습니다.";
    const Look look{
        {222, 255, 0, 255}, "+", engine::kWhite, "img/game/game_stamp_01.png", "img/game/game_stamp_05.png",
        "snd/game_win.mp3"};
    if (!initScore(look, levelUp, notice)) return false;

    const int pushCount = Core::Gostop::CoreMatgo::getInstance()->board.pushCount;
    auto onStop = [this](engine::Widget* sender) { clickEvent_Button_Stop(sender); };
    auto onContinue = [this](engine::Widget* sender) { clickEvent_Button_Continue(sender); };
    if (levelUp || pushCount > 1) {
        stop_ = addResultButton("img/menu/button_02.png", "그만", GameParts::kLeftButtonAt, 1, onStop);
        continue_ =
            addResultButton("img/menu/button_03.png", "계속", GameParts::kRightButtonAt, 1, onContinue);
        return true;
    }
    // Three buttons in the width of two: the outer ones narrowed, keeping their outer edges.
    stop_ = addResultButton("img/menu/button_02.png", "그만", GameParts::kLeftButtonAt, kNarrowShare, onStop);
    continue_ = addResultButton("img/menu/button_03.png", "계속", GameParts::kRightButtonAt, kNarrowShare,
                                onContinue);
    if (stop_) {
        const float full = stop_->pictureSize().width;
        stop_->setPosition(GameParts::kLeftButtonAt.x - full * (1 - kNarrowShare) / 2,
                           GameParts::kLeftButtonAt.y);
    }
    if (continue_) {
        const float full = continue_->pictureSize().width;
        continue_->setPosition(GameParts::kRightButtonAt.x + full * (1 - kNarrowShare) / 2,
                               GameParts::kRightButtonAt.y);
    }
    const float middle = (GameParts::kLeftButtonAt.x + GameParts::kRightButtonAt.x) / 2;
    const std::string title = std::to_string(1 << (std::max(pushCount, 0) + 1)) + "배 밀기";
    push_ = addResultButton("img/menu/button_03.png", title, {middle, GameParts::kLeftButtonAt.y}, kPushShare,
                            [this](engine::Widget* sender) { clickEvent_Button_Push(sender); });
    return true;
}

void PopupResultWin::clickEvent_Button_Continue(engine::Widget*) {
    press(CODE_CONTINUE);
}

void PopupResultWin::clickEvent_Button_Push(engine::Widget*) {
    press(CODE_PUSH);
}

void PopupResultWin::clickEvent_Button_Stop(engine::Widget*) {
    press(CODE_STOP);
}

}  // namespace Popup
