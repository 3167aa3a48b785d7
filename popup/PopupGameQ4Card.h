#pragma once
#include "engine/Sprite.h"
#include "popup/PopupGameQuestion.h"

namespace Popup {

// Chongtong at the deal: the four cards of the month, and whether to take the win or play on.
class PopupGameQ4Card : public PopupGameQuestion {
public:
    enum Code : int { CODE_STOP = 0, CODE_CONTINUE = 1 };

    // Adopts the four card pictures (a null one is left out); null without the box picture.
    static PopupGameQ4Card* create(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3,
                                   engine::Sprite* card4);
    using PopupGameQuestion::init;
    bool init(engine::Sprite* card1, engine::Sprite* card2, engine::Sprite* card3, engine::Sprite* card4);

    void clickEvent_Button_Stop(engine::Widget*) { answerOnce(CODE_STOP); }
    void clickEvent_Button_Continue(engine::Widget*) { answerOnce(CODE_CONTINUE); }
};

}  // namespace Popup
