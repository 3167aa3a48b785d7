#include "popup/PopupGameQShake.h"

namespace Popup {

PopupGameQShake* PopupGameQShake::create(engine::Sprite* card1, engine::Sprite* card2,
                                         engine::Sprite* card3) {
    return engine::makeAutoreleased<PopupGameQShake>(card1, card2, card3);
}

bool PopupGameQShake::init(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3) {
    if (!initFrame({"img/menu/popup_bg_02.png", {540, 380}, "흔들까요?", {270, 320}})) return false;
    addAnswerButton("img/menu/button_02.png", "아니요", GameParts::kLeftButtonAt,
                    [this](engine::Widget* sender) { clickEvent_Button_Hide(sender); });
    addAnswerButton("img/menu/button_03.png", "예", GameParts::kRightButtonAt,
                    [this](engine::Widget* sender) { clickEvent_Button_Shake(sender); });
    engine::Sprite* cards[] = {card1, card2, card3};
    for (int k = 0; k < 3; ++k) addCard(cards[k], {150.0f + 120.0f * float(k), 205}, 0.65f);
    return true;
}

void PopupGameQShake::clickEvent_Button_Hide(engine::Widget*) {
    answer(CODE_HIDE);
}

void PopupGameQShake::clickEvent_Button_Shake(engine::Widget*) {
    answer(CODE_SHAKE);
}

}  // namespace Popup
