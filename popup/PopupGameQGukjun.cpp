/*
 * Asks which group a card should count in, with 열끗 on the left as 0 and 피 on the right as 1.
 */
#include "popup/PopupGameQGukjun.h"

namespace Popup {

PopupGameQGukjun* PopupGameQGukjun::create(engine::Sprite* card) {
    return engine::makeAutoreleased<PopupGameQGukjun>(card);
}

bool PopupGameQGukjun::init(engine::Sprite* card) {
    if (!initFrame({"img/menu/popup_bg_02.png", {540, 380}, "국준 자리를 선택하세요.", {270, 320}}))
        return false;
    addAnswerButtons<PopupGameQGukjun>(
        {"img/menu/button_02.png", "열끗", &PopupGameQGukjun::clickEvent_Button_Sip},
        {"img/menu/button_03.png", "피", &PopupGameQGukjun::clickEvent_Button_Pi});
    // 270 is the middle of the 540 wide box; a null card leaves the space above the buttons empty.
    addCard(card, {270, 205}, 0.65f);
    return true;
}

}  // namespace Popup
