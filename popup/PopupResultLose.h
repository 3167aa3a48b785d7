#pragma once
#include "popup/PopupResultScore.h"

namespace Popup {

// The round is lost: the opponent's points and winnings; stop or continue. A player left broke is told
// of the tip that refills his money.
class PopupResultLose : public PopupResultScore {
public:
    enum Code : int { CODE_CONTINUE = 0, CODE_STOP = 1 };

    // Reads the rules engine's table and the match information; null without the box picture.
    static PopupResultLose* create();
    bool init() override;

    void clickEvent_Button_Continue(engine::Widget*) override { press(CODE_CONTINUE); }
    void clickEvent_Button_Stop(engine::Widget*) { press(CODE_STOP); }

    engine::Button* stopButton() const { return stop_; }
    engine::Button* continueButton() const { return continue_; }

private:
    engine::Button* stop_ = nullptr;
    engine::Button* continue_ = nullptr;
};

}  // namespace Popup
