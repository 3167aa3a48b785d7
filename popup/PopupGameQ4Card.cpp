/*
 * Builds a question box showing up to four cards above two answers, 그만 on the left for 0 and 계속 on
 * the right for 1.
 */
#include "popup/PopupGameQ4Card.h"

namespace Popup {

PopupGameQ4Card* PopupGameQ4Card::create(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3,
                                         engine::Sprite* card4) {
    return engine::makeAutoreleased<PopupGameQ4Card>(card1, card2, card3, card4);
}

bool PopupGameQ4Card::init(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3,
                           engine::Sprite* card4) {
    if (!initFrame({"img/menu/popup_bg_02.png", {540, 380}, "총통 계속 하시겠습니까?", {270, 320}}))
        return false;
    addAnswerButtons<PopupGameQ4Card>(
        {"img/menu/button_02.png", "그만", &PopupGameQ4Card::clickEvent_Button_Stop},
        {"img/menu/button_03.png", "계속", &PopupGameQ4Card::clickEvent_Button_Continue});
    engine::Sprite* cards[] = {card1, card2, card3, card4};
    // Centres run 120, 220, 320 and 420, symmetric about the box's middle at 270; a null card
    // leaves its place empty instead of shifting the others.
    for (int k = 0; k < 4; ++k) addCard(cards[k], {120.0f + 100.0f * float(k), 205}, 0.65f);
    return true;
}

}  // namespace Popup
