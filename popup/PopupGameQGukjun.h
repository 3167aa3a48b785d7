#pragma once
#include "engine/Sprite.h"
#include "popup/PopupGameQuestion.h"

namespace Popup {

// Where the September animal goes: among the animals or, as a double pee, among the pee.
class PopupGameQGukjun : public PopupGameQuestion {
public:
    enum Code : int { CODE_SIP = 0, CODE_PI = 1 };

    // Adopts the picture of the September animal (null: none shown); null without the box picture.
    static PopupGameQGukjun* create(engine::Sprite* card);
    using PopupGameQuestion::init;
    bool init(engine::Sprite* card);

    void clickEvent_Button_Sip(engine::Widget*) { answerOnce(CODE_SIP); }
    void clickEvent_Button_Pi(engine::Widget*) { answerOnce(CODE_PI); }
};

}  // namespace Popup
