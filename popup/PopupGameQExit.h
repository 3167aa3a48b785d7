#pragma once
#include "popup/PopupGameQuestion.h"

namespace Popup {

// Giving up the round for the title screen. The back key means "아니요".
class PopupGameQExit : public PopupGameQuestion {
public:
    enum Code : int { CODE_NO = 0, CODE_YES = 1 };

    // Null without the box picture.
    static PopupGameQExit* create();
    bool init() override;

    void clickEvent_Button_No(engine::Widget*) { answerOnce(CODE_NO); }
    void clickEvent_Button_Yes(engine::Widget*) { answerOnce(CODE_YES); }
    void onKeyReleased(engine::Key key, engine::KeyEvent& event) override;
};

}  // namespace Popup
