#pragma once
#include "engine/Label.h"
#include "popup/PopupGameQuestion.h"

namespace Popup {

// Go or Stop, with what stopping now would win: the score of the seat at turn, times its multiplier,
// times its stake per point, held to what the other seat has (and a line saying so when it is held).
class PopupGameQGoStop : public PopupGameQuestion {
public:
    enum Code : int { CODE_STOP = 0, CODE_CONTINUE = 1 };

    // Reads the rules engine's table; null without the box picture.
    static PopupGameQGoStop* create();
    bool init() override;

    void clickEvent_Button_Stop(engine::Widget*) { answerOnce(CODE_STOP); }
    void clickEvent_Button_Continue(engine::Widget*) { answerOnce(CODE_CONTINUE); }

    engine::Label* stakeLabel() const { return stake_; }
    engine::Label* heldMoneyLabel() const { return heldNote_; }

private:
    engine::Label* stake_ = nullptr;
    engine::Label* heldNote_ = nullptr;
};

}  // namespace Popup
