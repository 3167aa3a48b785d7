#pragma once
#include "engine/Input.h"
#include "popup/PopupBase.h"

namespace Popup {

// The rating information sheet of the game's age rating. Answers 0.
class PopupGRAC : public PopupBase {
public:
    struct Row {
        const char* label;
        const char* value;
    };
    static constexpr int kRowCount = 6;
    // The rows, top to bottom.
    static const Row* rows();
    // The line between the labels and the values, in the sheet's space.
    static constexpr float kColumnLineX = 280;

    // Null when a picture or the font cannot be loaded.
    static PopupGRAC* create();
    bool init() override;

    void clickEvent_Button_OK();
    void onKeyReleased(engine::Key key, engine::KeyEvent& event);
};

}  // namespace Popup
