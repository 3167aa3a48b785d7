#include "popup/PopupGameQGukjun.h"

namespace Popup {

PopupGameQGukjun* PopupGameQGukjun::create(engine::Sprite* card) {
    return engine::makeAutoreleased<PopupGameQGukjun>(card);
}

bool PopupGameQGukjun::init(engine::Sprite* card) {
    if (!initFrame({"img/menu/popup_bg_02.png", {540, 380}, "국준 자리를 선택하세요.", {270, 320}}))
        return false;
    addAnswerButton("img/menu/button_02.png", "열끗", GameParts::kLeftButtonAt,
                    [this](engine::Widget* sender) { clickEvent_Button_Sip(sender); });
    addAnswerButton("img/menu/button_03.png", "피", GameParts::kRightButtonAt,
                    [this](engine::Widget* sender) { clickEvent_Button_Pi(sender); });
    addCard(card, {270, 205}, 0.65f);
    return true;
}

void PopupGameQGukjun::clickEvent_Button_Sip(engine::Widget*) {
    answer(CODE_SIP);
}

void PopupGameQGukjun::clickEvent_Button_Pi(engine::Widget*) {
    answer(CODE_PI);
}

}  // namespace Popup
