#pragma once
#include "popup/PopupResultScore.h"

namespace Popup {

// The round is won: stop, continue, or (while the opponent has money and fewer than two pushes stand)
// push the winnings into the next round for a doubled stake.
class PopupResultWin : public PopupResultScore {
public:
    enum Code : int { CODE_CONTINUE = 0, CODE_PUSH = 1, CODE_STOP = 2 };

    // Reads the rules engine's table and the match information; null without the box picture.
    static PopupResultWin* create();
    bool init() override;

    void clickEvent_Button_Continue(engine::Widget*) override { press(CODE_CONTINUE); }
    void clickEvent_Button_Push(engine::Widget*) { press(CODE_PUSH); }
    void clickEvent_Button_Stop(engine::Widget*) { press(CODE_STOP); }

    // Null when no push is offered.
    engine::Button* pushButton() const { return push_; }
    engine::Button* stopButton() const { return stop_; }
    engine::Button* continueButton() const { return continue_; }

private:
    engine::Button* push_ = nullptr;
    engine::Button* stop_ = nullptr;
    engine::Button* continue_ = nullptr;
};

}  // namespace Popup
