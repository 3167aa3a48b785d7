/*
 * Shows up to three cards above a yes or no question, with refusing on the left as 0 and shaking
 * on the right as 1.
 */
#include "popup/PopupGameQShake.h"

namespace Popup {

PopupGameQShake* PopupGameQShake::create(engine::Sprite* card1, engine::Sprite* card2,
                                         engine::Sprite* card3) {
    return engine::makeAutoreleased<PopupGameQShake>(card1, card2, card3);
}

bool PopupGameQShake::init(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3) {
    if (!initFrame({"img/menu/popup_bg_02.png", {540, 380}, "흔들까요?", {270, 320}})) return false;
    addAnswerButtons<PopupGameQShake>(
        {"img/menu/button_02.png", "아니요", &PopupGameQShake::clickEvent_Button_Hide},
        {"img/menu/button_03.png", "예", &PopupGameQShake::clickEvent_Button_Shake});
    engine::Sprite* cards[] = {card1, card2, card3};
    // Centres fall at 150, 270 and 390, even around the box's middle at 270; a null card leaves a
    // gap.
    for (int k = 0; k < 3; ++k) addCard(cards[k], {150.0f + 120.0f * float(k), 205}, 0.65f);
    return true;
}

}  // namespace Popup
