#pragma once
#include "engine/Sprite.h"
#include "popup/PopupGameQuestion.h"

namespace Popup {

// Which of the two floor cards of a month the played or drawn card takes: the cards are the buttons.
// The box lies in the band above the floor, so the floor and the card that asks stay in sight.
class PopupGameQChoice : public PopupGameQuestion {
public:
    enum Code : int { CODE_FIRST = 0, CODE_SECOND = 1 };
    static constexpr engine::Size kBoxSize{540, 236};
    static constexpr engine::Vec2 kBoxCentre{360, 1160};
    static constexpr float kCardScale = 0.62f;

    // Adopts both card pictures (the first answers 0, the second 1; a null one gives no button); null
    // without the box picture.
    static PopupGameQChoice* create(engine::Sprite* card1, engine::Sprite* card2);
    using PopupGameQuestion::init;
    bool init(engine::Sprite* card1, engine::Sprite* card2);

    // Answers the pressed card's tag.
    void clickEvent_Button_Card(engine::Widget* sender);
};

}  // namespace Popup
