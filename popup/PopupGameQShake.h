#pragma once
#include "engine/Sprite.h"
#include "popup/PopupGameQuestion.h"

namespace Popup {

// Whether to shake: show three cards of a month from the hand for a doubled score.
class PopupGameQShake : public PopupGameQuestion {
public:
    enum Code : int { CODE_HIDE = 0, CODE_SHAKE = 1 };

    // Adopts up to three card pictures (a null one is left out); null without the box picture.
    static PopupGameQShake* create(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3);
    using PopupGameQuestion::init;
    bool init(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3);

    void clickEvent_Button_Hide(engine::Widget*) { answerOnce(CODE_HIDE); }
    void clickEvent_Button_Shake(engine::Widget*) { answerOnce(CODE_SHAKE); }
};

}  // namespace Popup
