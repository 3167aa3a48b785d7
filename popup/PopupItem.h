#pragma once
#include <cstdint>

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"
#include "popup/PopupBase.h"

namespace Popup {

// The 100x item offer. Usable once the item time has come; otherwise it tells the time left and
// offers a rewarded video, which charges the item when the video time has come too.
class PopupItem : public PopupBase {
public:
    enum Result : int { RESULT_CLOSE = 0, RESULT_USE = 1, RESULT_CHARGE = 2, RESULT_SHOW_AD = 3 };

    // Reads the item, video and current times the service last reported. Null when a picture
    // or the font cannot be loaded.
    static PopupItem* create();
    bool init() override;

    void clickEvent_Button_Close();
    void clickEvent_Button_Use();
    void clickEvent_Button_Charge();
    void clickEvent_Button_ShowAD();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);

    engine::NineSliceSprite* background() const { return background_; }
    engine::Label* messageLabel() const { return message_; }
    engine::Button* leftButton() const { return left_; }
    engine::Button* rightButton() const { return right_; }
    // The blinking charge mark; null unless the charge is offered.
    engine::Sprite* chargeIcon() const { return chargeIcon_; }

private:
    engine::NineSliceSprite* background_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Button* left_ = nullptr;
    engine::Button* right_ = nullptr;
    engine::Sprite* chargeIcon_ = nullptr;
};

}  // namespace Popup
